#pragma once
// The XML step of the data files: elements found by name, turned into JSON objects whose keys
// are the child node names ("#text" for a text node) and whose values the children's texts.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace GameClient {

// Every element named `name` below `root`, in document order.
std::vector<pugi::xml_node> ElementsNamed(const pugi::xml_node& root, std::string_view name);

// All the text inside `node`, entities decoded, white space kept.
std::string InnerText(const pugi::xml_node& node);

// One JSON object per element: for each child node in document order, its name maps to its
// text; a later child of the same name replaces the earlier one.
nlohmann::json Xml2JsonArray(const std::vector<pugi::xml_node>& elements);

// The 1-based lines of nodes in the text they were parsed from. The text is scanned once, so
// asking for every element of a long file costs a search each, not a scan from the start.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  int LineOf(const pugi::xml_node& node) const;

 private:
  std::vector<std::size_t> _newlines;  // offsets, ascending
  std::size_t _size;
};

}  // namespace GameClient
