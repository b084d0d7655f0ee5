#include "engine/resources/ResourceStore.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

constexpr std::string_view kTextExtensions[] = {".xml", ".txt", ".json"};

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ResourceError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether `file` is a regular file. Any failure but its absence (a link loop, a name too long, a
// folder that cannot be searched) means the installation is broken, reported as `Error`.
template <class Error>
bool IsRegularFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
    throw Error(file.string() + ": cannot be read: " + error.message());
  return std::filesystem::is_regular_file(status);
}

}  // namespace

ResourceStore::ResourceStore(std::filesystem::path root) : _root(std::move(root)) {
  std::error_code error;
  _realRoot = std::filesystem::weakly_canonical(_root, error);
  if (error) _realRoot = _root;
}

template <class Error>
bool ResourceStore::IsInstalledFile(const std::filesystem::path& file) const {
  if (!IsRegularFile<Error>(file)) return false;
  // The path's text stays inside the folder; a link on the way may still lead out of it.
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(file, error);
  if (error) throw Error(file.string() + ": cannot be read: " + error.message());
  const std::filesystem::path inside = real.lexically_relative(_realRoot);
  if (inside.empty() || *inside.begin() == "..")
    throw Error(file.string() + ": leads out of the data folder, to " + real.string());
  return true;
}

std::optional<std::string> ResourceStore::CheckPath(std::string_view path) {
  if (path.empty()) return "the resource path is empty";
  if (path.find('\0') != std::string_view::npos) return "the resource path holds a NUL character";
  if (path.find('\\') != std::string_view::npos) return "the resource path holds a backslash";
  if (path.front() == '/') return "the resource path is absolute";
  if (path.size() > 1 && path[1] == ':') return "the resource path names a drive";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (path.substr(start, slash - start) == "..")
      return "the resource path leaves the data folder";
    start = slash + 1;
  }
  return std::nullopt;
}

std::string ResourceStore::Quoted(std::string_view path) {
  std::string quoted = "\"";
  for (const char c : path) {
    if (c == '\0') {
      quoted += "\\0";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::filesystem::path ResourceStore::Resolve(const std::string& path,
                                             std::string_view extension) const {
  if (auto problem = CheckPath(path)) throw ResourceError(Quoted(path) + ": " + *problem);
  return _root / (path + std::string(extension));
}

std::optional<std::filesystem::path> ResourceStore::FindText(const std::string& path) const {
  for (std::string_view extension : kTextExtensions) {
    std::filesystem::path file = Resolve(path, extension);
    if (IsInstalledFile<ResourceError>(file)) return file;
  }
  return std::nullopt;
}

std::string ResourceStore::LoadText(const std::string& path) const {
  std::optional<std::filesystem::path> file = FindText(path);
  if (!file)
    throw ResourceError((_root / path).string() + ": the text resource \"" + path +
                        "\" is missing");
  return ReadFile(*file);
}

bool ResourceStore::HasText(const std::string& path) const {
  return !CheckPath(path) && FindText(path).has_value();
}

std::shared_ptr<const Template> ResourceStore::LoadTemplate(const std::string& path) {
  if (auto cached = _templates.find(path); cached != _templates.end()) return cached->second;
  const std::filesystem::path file = Resolve(path, ".json");
  if (!IsInstalledFile<TemplateError>(file))
    throw TemplateError(file.string() + ": the template \"" + path + "\" is missing");
  std::string text;
  try {
    text = ReadFile(file);
  } catch (const ResourceError& e) {
    throw TemplateError(e.what());
  }
  auto parsed = std::make_shared<const Template>(Template::Parse(text, file.string()));
  _templates[path] = parsed;
  return parsed;
}

bool ResourceStore::HasTemplate(const std::string& path) const {
  // The folder is read-only: a template read once is there, without asking the file system.
  if (_templates.contains(path)) return true;
  return !CheckPath(path) && IsInstalledFile<TemplateError>(_root / (path + ".json"));
}

void ResourceStore::ReleaseUnused() {
  std::erase_if(_templates, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
