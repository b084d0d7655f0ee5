#pragma once
// The one random generator of a runtime; seedable so that runs can be repeated.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : _engine(seed) {}
  void Seed(std::uint64_t seed) { _engine.seed(seed); }
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform in [min, max); min when the range is empty.
  int Range(int min, int max);

 private:
  std::mt19937_64 _engine;
};

}  // namespace engine
