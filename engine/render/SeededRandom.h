#pragma once
// A tiny deterministic generator for procedural looks: the same seed always gives the same shape or
// sky, independent of the game's own random stream.

#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : _state(seed) {}

  // SplitMix64: good enough spread for looks, one add and a few multiplies per number.
  uint64_t NextU64() {
    _state += 0x9E3779B97F4A7C15ull;
    uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  float NextFloat() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

  float Range(float low, float high) { return low + (high - low) * NextFloat(); }

  // Uniform direction on the unit sphere.
  glm::vec3 UnitVector() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 6.28318530718f);
    const float ring = std::sqrt(1.0f - z * z);
    return {ring * std::cos(angle), ring * std::sin(angle), z};
  }

 private:
  uint64_t _state;
};

}  // namespace engine
