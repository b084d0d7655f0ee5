#include "engine/platform/SystemFont.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <vector>

#include <fontconfig/fontconfig.h>

namespace engine {
namespace {

// One Hangul syllable stands for the whole script: a font that has it is accepted without checking
// others.
constexpr FcChar32 kHangulProbe = 0xAC00;
// Order matters: the index is the rank, so the first name beats the second.
constexpr std::array<const char*, 2> kPreferredFamilies{"NanumGothic", "NanumBarunGothic"};

struct FcConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct FcPatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FcObjectSetDeleter {
  void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};
struct FcFontSetDeleter {
  void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};

// Holds copies, because fontconfig's strings belong to the font set, which is freed when
// ListHangulFonts returns.
struct FontCandidate {
  std::string File;
  std::string Family;
  int Weight;
};

std::vector<FontCandidate> ListHangulFonts(FcConfig& config) {
  // An empty pattern matches every font. Only the properties named in the object set come back, so
  // one read in the loop must be listed there too.
  std::unique_ptr<FcPattern, FcPatternDeleter> pattern(FcPatternCreate());
  std::unique_ptr<FcObjectSet, FcObjectSetDeleter> objects(
      FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_WEIGHT, FC_CHARSET, nullptr));
  std::unique_ptr<FcFontSet, FcFontSetDeleter> fonts(
      FcFontList(&config, pattern.get(), objects.get()));
  std::vector<FontCandidate> candidates;
  if (!fonts) return candidates;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcCharSet* charset = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
    if (!FcCharSetHasChar(charset, kHangulProbe)) continue;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    FcChar8* family = nullptr;
    // Family and weight may be absent; the font then stays a candidate with an empty family or
    // regular weight.
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    candidates.push_back({reinterpret_cast<const char*>(file),
                          family ? reinterpret_cast<const char*>(family) : "", weight});
  }
  return candidates;
}

// Lower is better: a preferred family beats any other, then closeness to regular weight, then the
// file path so the choice does not depend on the order fontconfig lists fonts in.
std::tuple<std::size_t, int, std::string> Rank(const FontCandidate& candidate) {
  // One past the last index, so an unlisted family sorts behind each preferred one.
  std::size_t familyRank = kPreferredFamilies.size();
  for (std::size_t i = 0; i < kPreferredFamilies.size(); ++i) {
    if (candidate.Family == kPreferredFamilies[i]) familyRank = i;
  }
  return {familyRank, std::abs(candidate.Weight - FC_WEIGHT_REGULAR), candidate.File};
}

// Where a font found in a known place is taken without fontconfig, whose set-up costs more than
// the rest of the first frame.
std::optional<std::string> FontInKnownPlace(const std::filesystem::path& dataFolder) {
  std::vector<std::filesystem::path> places;
  if (!dataFolder.empty()) places.push_back(dataFolder / "fonts" / "NanumGothic.ttf");
  places.emplace_back("/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
  for (const std::filesystem::path& place : places) {
    // Something there is the font, whether it can be read or not: a damaged one is reported,
    // not passed over for another.
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(place, error)))
      return place.string();
  }
  return std::nullopt;
}

}  // namespace

std::string FindHangulFontFile(const std::filesystem::path& dataFolder) {
  if (std::optional<std::string> known = FontInKnownPlace(dataFolder)) return *known;
  // A private configuration keeps fontconfig's process-wide default untouched.
  std::unique_ptr<FcConfig, FcConfigDeleter> config(FcInitLoadConfigAndFonts());
  if (!config) throw std::runtime_error("fontconfig: cannot load the font configuration");
  const std::vector<FontCandidate> candidates = ListHangulFonts(*config);
  if (candidates.empty()) {
    throw std::runtime_error(
        "fontconfig: no installed font covers Hangul (U+AC00); install fonts-nanum");
  }
  const FontCandidate* best = &candidates.front();
  for (const FontCandidate& candidate : candidates) {
    if (Rank(candidate) < Rank(*best)) best = &candidate;
  }
  return best->File;
}

}  // namespace engine
