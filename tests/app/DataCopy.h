#pragma once
// A scratch copy of the shipped data folder, to break one thing in and run the game over.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace VoidriftTest {

class DataCopy {
 public:
  explicit DataCopy(const std::string& name)
      : _root(std::filesystem::temp_directory_path() /
              ("voidrift-data-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(_root);
    std::filesystem::copy(VOIDRIFT_DATA_DIR, _root, std::filesystem::copy_options::recursive);
  }
  ~DataCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
  }
  DataCopy(const DataCopy&) = delete;
  DataCopy& operator=(const DataCopy&) = delete;

  const std::filesystem::path& Root() const { return _root; }
  std::filesystem::path operator/(const std::string& relative) const { return _root / relative; }

  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((_root / relative).parent_path());
    std::ofstream(_root / relative, std::ios::binary | std::ios::trunc) << text;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(_root / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Replaces the first `from` in the file; false when the file does not hold it.
  bool Replace(const std::string& relative, const std::string& from, const std::string& to) const {
    std::string text = Read(relative);
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return false;
    Write(relative, text.replace(at, from.size(), to));
    return true;
  }
  void Remove(const std::string& relative) const { std::filesystem::remove(_root / relative); }

 private:
  std::filesystem::path _root;
};

}  // namespace VoidriftTest
