// Cost per pixel of an interface quad in the software renderer beside SDL's own textured copy of
// the same texture to the same place: a 400x60 blended, tinted texture as text and pictures are
// drawn, whole and partly filled, and a flat translucent panel beside SDL's rectangle fill.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <SDL.h>

#include "bench/TimeKeepingReporter.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/SdlHandles.h"
#include "engine/ui/WidgetDraw.h"

namespace {

// Times each interface drawing call and its SDL counterpart over the same pixels with the same
// tint. Each benchmark makes its own Target, a software renderer with a glyph-like texture, and in
// its loop draws one quad and flushes. PerPixel then turns the loop's time into a cost per covered
// pixel. Main pairs the times by name and prints how many times SDL's cost the interface call
// takes.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kQuadWidth = 400;
constexpr int kQuadHeight = 60;
// Whole-number corners, so the quad covers exactly 400 x 60 = 24,000 pixels with no partly covered
// edges.
constexpr float kLeft = 300.0f;
constexpr float kTop = 200.0f;
constexpr double kPixels = double(kQuadWidth) * kQuadHeight;
constexpr SDL_Color kTint{255, 220, 120, 230};

// The corners as an upright interface rect gives them: bottom-left, bottom-right, top-right,
// top-left.
engine::PixelQuad Upright() {
  // y grows downwards in SDL, so the bottom edge is the larger value: the quad runs from (300,
  // 200) to (700, 260).
  const float right = kLeft + kQuadWidth, bottom = kTop + kQuadHeight;
  return {glm::vec2(kLeft, bottom), glm::vec2(right, bottom), glm::vec2(right, kTop),
          glm::vec2(kLeft, kTop)};
}

// A texture with soft alpha, like anti-aliased glyphs.
engine::TexturePtr GlyphLikeTexture(SDL_Renderer* renderer) {
  engine::SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, kQuadWidth, kQuadHeight, 32, SDL_PIXELFORMAT_RGBA32));
  auto* pixels = static_cast<Uint32*>(surface->pixels);
  for (int y = 0; y < kQuadHeight; ++y) {
    for (int x = 0; x < kQuadWidth; ++x) {
      // Alpha steps by 7 along a row and wraps at 256: x = 10, y = 5 gives 135, and x = 40, y = 0
      // gives 280 - 256 = 24. As 7 and 256 share no factor, any 256 neighbouring pixels in a row
      // take each alpha value once.
      const auto alpha = static_cast<Uint8>((x * 7 + y * 13) % 256);
      // The pitch is in bytes and may include padding, so a row is pitch / 4 pixels long rather
      // than the width.
      pixels[y * (surface->pitch / 4) + x] = SDL_MapRGBA(surface->format, 255, 255, 255, alpha);
    }
  }
  // The texture holds its own copy of the pixels, so the surface can be freed on return.
  engine::TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

class Target {
 public:
  Target() : _texture(GlyphLikeTexture(_target.Renderer())) {}
  SDL_Renderer& Renderer() { return *_target.Renderer(); }
  SDL_Texture& Texture() { return *_texture; }

 private:
  // Must stay ahead of the texture: members are built in order and destroyed in reverse, and the
  // texture needs its renderer at both ends.
  engine::SoftwareTarget _target{kWidth, kHeight};
  engine::TexturePtr _texture;
};

// The rate flag makes pixels per second of the total and the invert flag turns it into seconds per
// pixel: 24,000 pixels in 48 microseconds show as 2n. Call it after the loop, when the iteration
// count is final.
void PerPixel(benchmark::State& state, double coveredPixels) {
  state.counters["ns/pixel"] = benchmark::Counter(
      coveredPixels * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_Quad_Texture(benchmark::State& state) {
  Target target;
  for (auto _ : state) {
    engine::DrawTexture(target.Renderer(), target.Texture(), Upright(), kTint);
    // SDL only queues the draw; without the flush the loop would leave out the filling of pixels.
    SDL_RenderFlush(&target.Renderer());
  }
  PerPixel(state, kPixels);
}

void BM_Quad_TextureHalfFilled(benchmark::State& state) {
  Target target;
  for (auto _ : state) {
    engine::DrawImage(target.Renderer(), &target.Texture(), Upright(), kTint, 0.5f);
    SDL_RenderFlush(&target.Renderer());
  }
  // A fill of 0.5 covers half the quad, 12,000 pixels, so the cost is divided by those alone.
  PerPixel(state, kPixels / 2);
}

void BM_Quad_Flat(benchmark::State& state) {
  Target target;
  for (auto _ : state) {
    engine::FillQuad(target.Renderer(), Upright(), kTint);
    SDL_RenderFlush(&target.Renderer());
  }
  PerPixel(state, kPixels);
}

void BM_Plain_RenderCopyF(benchmark::State& state) {
  Target target;
  // The tint is texture state that lasts from one copy to the next, so it is set once, outside the
  // timing.
  SDL_SetTextureColorMod(&target.Texture(), kTint.r, kTint.g, kTint.b);
  SDL_SetTextureAlphaMod(&target.Texture(), kTint.a);
  const SDL_FRect to{kLeft, kTop, kQuadWidth, kQuadHeight};
  for (auto _ : state) {
    SDL_RenderCopyF(&target.Renderer(), &target.Texture(), nullptr, &to);
    SDL_RenderFlush(&target.Renderer());
  }
  PerPixel(state, kPixels);
}

void BM_Plain_RenderCopyFHalf(benchmark::State& state) {
  Target target;
  SDL_SetTextureColorMod(&target.Texture(), kTint.r, kTint.g, kTint.b);
  SDL_SetTextureAlphaMod(&target.Texture(), kTint.a);
  // Source and destination are both 200 x 60, so the left half is copied at its own size and not
  // stretched.
  const SDL_Rect from{0, 0, kQuadWidth / 2, kQuadHeight};
  const SDL_FRect to{kLeft, kTop, kQuadWidth / 2, kQuadHeight};
  for (auto _ : state) {
    SDL_RenderCopyF(&target.Renderer(), &target.Texture(), &from, &to);
    SDL_RenderFlush(&target.Renderer());
  }
  PerPixel(state, kPixels / 2);
}

void BM_Plain_FillRectF(benchmark::State& state) {
  Target target;
  const SDL_FRect to{kLeft, kTop, kQuadWidth, kQuadHeight};
  for (auto _ : state) {
    // Without blending the fill would overwrite the target and ignore the tint's alpha of 230,
    // which is cheaper work than a translucent panel.
    SDL_SetRenderDrawBlendMode(&target.Renderer(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&target.Renderer(), kTint.r, kTint.g, kTint.b, kTint.a);
    SDL_RenderFillRectF(&target.Renderer(), &to);
    SDL_RenderFlush(&target.Renderer());
  }
  PerPixel(state, kPixels);
}

}  // namespace

// No unit is set, so times are in the library's default of nanoseconds, as main's printout
// expects.
BENCHMARK(BM_Quad_Texture);
BENCHMARK(BM_Plain_RenderCopyF);
BENCHMARK(BM_Quad_TextureHalfFilled);
BENCHMARK(BM_Plain_RenderCopyFHalf);
BENCHMARK(BM_Quad_Flat);
BENCHMARK(BM_Plain_FillRectF);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TimeKeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const struct {
    const char* Figure;
    const char* Ours;
    const char* Plain;
  } pairs[] = {{"textured quad (text, pictures)", "BM_Quad_Texture", "BM_Plain_RenderCopyF"},
               {"half-filled picture", "BM_Quad_TextureHalfFilled", "BM_Plain_RenderCopyFHalf"},
               {"flat translucent panel", "BM_Quad_Flat", "BM_Plain_FillRectF"}};
  for (const auto& pair : pairs) {
    // These are times for a whole quad, not per pixel. The two sides of a pair cover equal areas,
    // so the ratio is the same either way.
    const auto ours = reporter.Time(pair.Ours), plain = reporter.Time(pair.Plain);
    if (ours && plain)
      std::printf("%s: %.0f ns against %.0f ns, ratio %.2f (aim 1.5)\n", pair.Figure, *ours, *plain,
                  *ours / *plain);
  }
  benchmark::Shutdown();
  return 0;
}
