// libFuzzer target: the constants and the dialogue file, read by the game's loader.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/DataLoaderInput.h"

namespace {

// One folder for the process's whole run: the files are rewritten for every input.
const VoidriftFuzz::FuzzDataFolder& Folder() {
  static const VoidriftFuzz::FuzzDataFolder folder("data");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const std::string& fault : VoidriftFuzz::LoadDataLoaderInput(input, Folder())) {
    std::fprintf(stderr, "DataLoaderFuzz: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
