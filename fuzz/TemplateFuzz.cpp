// libFuzzer target: a template text, parsed and instantiated with the game's components.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/TemplateInput.h"

namespace {

// One folder for the process's whole run: the input file is rewritten for every input.
const VoidriftFuzz::FuzzDataFolder& Folder() {
  static const VoidriftFuzz::FuzzDataFolder folder("template", VOIDRIFT_DATA_DIR);
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Nothing here opens a window, but SDL must never try to.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const std::string& fault : VoidriftFuzz::InstantiateTemplateInput(input, Folder()).Faults) {
    std::fprintf(stderr, "TemplateFuzz: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
