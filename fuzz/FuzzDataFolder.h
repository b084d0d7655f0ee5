#pragma once
// A data folder of the process's own under the temp directory, so that fuzzing runs side by side
// (libFuzzer's -jobs, two shells, the test suite) never read each other's inputs. Removed when
// it goes. Header-only, so the normal test suite replays findings without building this folder.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace VoidriftFuzz {

class FuzzDataFolder {
 public:
  // `purpose` names the folder, with the process id: <temp>/voidrift-fuzz-<purpose>-<pid>.
  explicit FuzzDataFolder(const std::string& purpose)
      : _root(std::filesystem::temp_directory_path() /
              ("voidrift-fuzz-" + purpose + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root);
  }
  // The same, holding a copy of `shippedData`: links would lead out of the folder, which the
  // resource store refuses.
  FuzzDataFolder(const std::string& purpose, const std::filesystem::path& shippedData)
      : FuzzDataFolder(purpose) {
    std::filesystem::copy(shippedData, _root, std::filesystem::copy_options::recursive);
  }
  FuzzDataFolder(const FuzzDataFolder&) = delete;
  FuzzDataFolder& operator=(const FuzzDataFolder&) = delete;
  ~FuzzDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
  }

  const std::filesystem::path& Root() const { return _root; }

  // Replaces the file at `relativePath` below the root with `text`, folders made as needed.
  void Write(const std::string& relativePath, std::string_view text) const {
    const std::filesystem::path file = _root / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
  }

 private:
  std::filesystem::path _root;
};

}  // namespace VoidriftFuzz
