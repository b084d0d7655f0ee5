#pragma once
// The read-only resource store, rooted at the data folder. Paths are relative and slash
// separated, without extension: "UI/UI_Intro" names UI/UI_Intro.json, "Xml/Settings" the text
// file Xml/Settings.xml.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/FatalError.h"
#include "engine/resources/Template.h"

namespace engine {

// A data file that cannot be read is a broken installation, whoever asked for it.
class ResourceError : public FatalError {
 public:
  using FatalError::FatalError;
};

class ResourceStore {
 public:
  explicit ResourceStore(std::filesystem::path root);

  const std::filesystem::path& Root() const { return _root; }

  // Why `path` may not be used (absolute, "..", backslash, NUL, empty), or nothing when it may.
  static std::optional<std::string> CheckPath(std::string_view path);
  // The path in double quotes for messages, a NUL written as \0 so the message is not cut short.
  static std::string Quoted(std::string_view path);

  // The text of a text resource; throws ResourceError naming the path.
  std::string LoadText(const std::string& path) const;
  // Both throw (ResourceError, TemplateError) when the file system fails other than by absence.
  bool HasText(const std::string& path) const;
  // A parsed template, cached; throws TemplateError naming the file and the place.
  std::shared_ptr<const Template> LoadTemplate(const std::string& path);
  bool HasTemplate(const std::string& path);
  // Drops cached templates that nothing else holds.
  void ReleaseUnused();

 private:
  std::filesystem::path Resolve(const std::string& path, std::string_view extension) const;
  std::optional<std::filesystem::path> FindText(const std::string& path) const;
  // A regular file whose real place, links followed, is inside the data folder's; throws
  // `Error` for one that leads out or cannot be looked at.
  template <class Error>
  bool IsInstalledFile(const std::filesystem::path& file) const;
  // Where `file`, a regular file (`link`: reached through a link of its own), really is, links
  // followed; throws `Error` when that cannot be learnt.
  template <class Error>
  std::filesystem::path RealPlace(const std::filesystem::path& file, bool link) const;

  std::filesystem::path _root;
  std::filesystem::path _realRoot;  // links followed
  std::map<std::string, std::shared_ptr<const Template>> _templates;
  // The folder is read-only, so what was learnt of it holds for the run.
  std::set<std::string> _installedTemplates;
  mutable std::map<std::filesystem::path, std::filesystem::path> _realFolders;
};

}  // namespace engine
