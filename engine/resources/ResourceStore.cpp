#include "engine/resources/ResourceStore.h"

#include <optional>
#include <utility>

#include "engine/core/WholeFile.h"

namespace engine {

namespace {

// Tried in this order: with both help.xml and help.txt present, the path "help" loads the XML
// file.
constexpr std::string_view kTextExtensions[] = {".xml", ".txt", ".json"};

std::string ReadFile(const std::filesystem::path& file) {
  std::optional<std::string> text = ReadWholeFile(file);
  if (!text) throw ResourceError(file.string() + ": cannot be read");
  return std::move(*text);
}

// What `file` is: the link itself with `followLinks` false. Any failure but its absence (a link
// loop, a name too long, a folder that cannot be searched) means the installation is broken,
// reported as `Error`.
template <class Error>
std::filesystem::file_status StatusOf(const std::filesystem::path& file, bool followLinks) {
  std::error_code error;
  const std::filesystem::file_status status = followLinks
                                                  ? std::filesystem::status(file, error)
                                                  : std::filesystem::symlink_status(file, error);
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
    throw Error(file.string() + ": cannot be read: " + error.message());
  return status;
}

}  // namespace

ResourceStore::ResourceStore(std::filesystem::path root) : _root(std::move(root)) {
  std::error_code error;
  // weakly_canonical accepts a root that does not exist; on any other error the path is used as
  // given.
  _realRoot = std::filesystem::weakly_canonical(_root, error);
  if (error) _realRoot = _root;
}

template <class Error>
bool ResourceStore::IsInstalledFile(const std::filesystem::path& file) const {
  // Most files are no links: then the one look at the link itself tells all.
  const std::filesystem::file_status own = StatusOf<Error>(file, false);
  const bool link = std::filesystem::is_symlink(own);
  if (!std::filesystem::is_regular_file(link ? StatusOf<Error>(file, true) : own)) return false;
  // The path's text stays inside the folder; a link on the way may still lead out of it.
  const std::filesystem::path real = RealPlace<Error>(file, link);
  // With /data as the real root, /data/ui/a.txt becomes ui/a.txt, while /etc/a.txt becomes
  // ../etc/a.txt and is refused. The test compares a whole path part, so a name such as ..a is
  // accepted.
  const std::filesystem::path inside = real.lexically_relative(_realRoot);
  if (inside.empty() || *inside.begin() == "..")
    throw Error(file.string() + ": leads out of the data folder, to " + real.string());
  return true;
}

template <class Error>
std::filesystem::path ResourceStore::RealPlace(const std::filesystem::path& file, bool link) const {
  std::error_code error;
  if (!link) {
    // Following the links of the whole path asks the file system once for each of its parts; the
    // folder's real place, asked once, serves every file in it.
    const std::filesystem::path folder = file.parent_path();
    auto known = _realFolders.find(folder);
    if (known == _realFolders.end()) {
      std::filesystem::path real = std::filesystem::canonical(folder, error);
      if (!error) known = _realFolders.emplace(folder, std::move(real)).first;
    }
    // The file itself is no link, so its real folder plus its name is its real place. If the
    // folder could not be resolved, the full lookup below runs and reports any failure.
    if (!error) return known->second / file.filename();
  }
  std::filesystem::path real = std::filesystem::canonical(file, error);
  if (error) throw Error(file.string() + ": cannot be read: " + error.message());
  return real;
}

std::optional<std::string> ResourceStore::CheckPath(std::string_view path) {
  if (path.empty()) return "the resource path is empty";
  if (path.find('\0') != std::string_view::npos) return "the resource path holds a NUL character";
  if (path.find('\\') != std::string_view::npos) return "the resource path holds a backslash";
  if (path.front() == '/') return "the resource path is absolute";
  if (path.size() > 1 && path[1] == ':') return "the resource path names a drive";
  std::size_t start = 0;
  // Goes part by part, so a/../b is refused while a..b passes. The last part ends at size(), which
  // puts start past it and stops the loop.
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
    // A raw NUL would cut the message short wherever it is read as a C string, as from what().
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
  // The extension is appended, not replaced: a.b with .json gives a.b.json.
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
  // CheckPath comes first because FindText throws on a malformed path; here such a path just
  // counts as absent.
  return !CheckPath(path) && FindText(path).has_value();
}

std::shared_ptr<const Template> ResourceStore::LoadTemplate(const std::string& path) {
  if (auto cached = _templates.find(path); cached != _templates.end()) return cached->second;
  const std::filesystem::path file = Resolve(path, ".json");
  if (!_installedTemplates.contains(path) && !IsInstalledFile<TemplateError>(file))
    throw TemplateError(file.string() + ": the template \"" + path + "\" is missing");
  std::string text;
  try {
    text = ReadFile(file);
  } catch (const ResourceError& e) {
    throw TemplateError(e.what());
  }
  auto parsed = std::make_shared<const Template>(Template::Parse(std::move(text), file.string()));
  // Cached only once parsed, so a file that fails to parse is read again on the next call.
  _templates[path] = parsed;
  return parsed;
}

bool ResourceStore::HasTemplate(const std::string& path) {
  // The folder is read-only: a template read once is there, without asking the file system.
  if (_templates.contains(path) || _installedTemplates.contains(path)) return true;
  if (CheckPath(path) || !IsInstalledFile<TemplateError>(_root / (path + ".json"))) return false;
  _installedTemplates.insert(path);
  return true;
}

void ResourceStore::ReleaseUnused() {
  // A count of 1 means that only this cache holds the template. A builder at work, or another
  // holder of the shared pointer, keeps it in the cache.
  std::erase_if(_templates, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
