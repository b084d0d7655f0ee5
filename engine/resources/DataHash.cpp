#include "engine/resources/DataHash.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Fnv1a.h"
#include "engine/core/WholeFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Only what decides the game: templates and XML. Fonts and pictures may differ between builds
// (the browser's font is cut down) and play the same.
bool DecidesTheGame(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".json" || extension == ".xml";
}

}  // namespace

std::string DataHash(const fs::path& dataFolder) {
  std::vector<std::string> files;
  // What cannot be examined is left to the loaders, which name the file and what is wrong.
  std::error_code error;
  fs::recursive_directory_iterator entry(dataFolder, error);
  if (error) throw fs::filesystem_error("the data folder cannot be read", dataFolder, error);
  for (; entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    if (error) break;
    std::error_code unreadable;
    if (entry->is_regular_file(unreadable) && DecidesTheGame(entry->path()))
      files.push_back(entry->path().lexically_relative(dataFolder).generic_string());
  }
  std::sort(files.begin(), files.end());
  std::uint64_t hash = kFnv1aStart;
  for (const std::string& file : files) {
    // One that cannot be read hashes as empty; its loader names it.
    const std::string bytes = ReadWholeFile(dataFolder / file).value_or("");
    // The name's end is marked, so no two lists of files hash alike by where one name stops.
    hash = Fnv1a(std::string_view(file.c_str(), file.size() + 1), hash);
    hash = Fnv1a(std::to_string(bytes.size()) + ":", hash);
    hash = Fnv1a(bytes, hash);
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace engine
