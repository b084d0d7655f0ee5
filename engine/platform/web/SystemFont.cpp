#include "engine/platform/SystemFont.h"

#include <filesystem>
#include <stdexcept>

namespace engine {
namespace {

// Packed beside the data folder by the browser build, cut down to the characters the data uses.
constexpr const char* kPackedFont = "/fonts/NanumGothic.ttf";

}  // namespace

std::string FindHangulFontFile(const std::filesystem::path&) {
  if (!std::filesystem::is_regular_file(kPackedFont))
    throw std::runtime_error(std::string("the packed font ") + kPackedFont + " is missing");
  return kPackedFont;
}

}  // namespace engine
