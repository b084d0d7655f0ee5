/*
 * Reads parsed XML into flat JSON and traces nodes back to source lines. ElementsNamed and
 * InnerText share one iterative walk over descendants, and Xml2JsonArray turns each given element
 * into an object of its direct children's texts. LineIndex stands apart: it records the newline
 * offsets of a text once and then finds a node's line by binary search.
 */
#include "framework/XmlJson.h"

#include <algorithm>

namespace GameClient {

namespace {

constexpr const char* TEXT_NODE_NAME = "#text";
constexpr const char* CDATA_NODE_NAME = "#cdata-section";
constexpr const char* COMMENT_NODE_NAME = "#comment";

bool IsText(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Every node below `root` in document order, walked without recursion: a file nested thousands
// of levels deep must not exhaust the stack.
template <class Visit>
void ForEachDescendant(const pugi::xml_node& root, Visit visit) {
  pugi::xml_node node = root.first_child();
  while (node) {
    visit(node);
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    // The climb stops at root, so the walk never strays into root's own siblings.
    if (node == root) return;
    node = node.next_sibling();
  }
}

std::string NodeName(const pugi::xml_node& node) {
  switch (node.type()) {
    case pugi::node_pcdata:
      return TEXT_NODE_NAME;
    case pugi::node_cdata:
      return CDATA_NODE_NAME;
    case pugi::node_comment:
      return COMMENT_NODE_NAME;
    default:
      return node.name();
  }
}

}  // namespace

// The root itself is not considered. The nodes found are handles into the document, which must
// outlive them.
std::vector<pugi::xml_node> ElementsNamed(const pugi::xml_node& root, std::string_view name) {
  std::vector<pugi::xml_node> found;
  ForEachDescendant(root, [&](const pugi::xml_node& node) {
    if (node.type() == pugi::node_element && name == node.name()) found.push_back(node);
  });
  return found;
}

std::string InnerText(const pugi::xml_node& node) {
  if (node.type() == pugi::node_comment || IsText(node)) return node.value();
  std::string text;
  // Other kinds, such as declarations, have no inner text. For an element, nested comments are
  // skipped: <a>x<!--y-->z</a> gives "xz".
  if (node.type() != pugi::node_element) return text;
  ForEachDescendant(node, [&](const pugi::xml_node& inner) {
    if (IsText(inner)) text += inner.value();
  });
  return text;
}

nlohmann::json Xml2JsonArray(const std::vector<pugi::xml_node>& elements) {
  nlohmann::json array = nlohmann::json::array();
  for (const pugi::xml_node& element : elements) {
    nlohmann::json object = nlohmann::json::object();
    // Only direct children become keys, and deeper markup is flattened to its text. Children that
    // share a name share a key, so the last one's text stays. Attributes are not carried over.
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
      object[NodeName(child)] = InnerText(child);
    array.push_back(std::move(object));
  }
  return array;
}

// Offsets are collected in ascending order, which the binary search in LineOf relies on.
LineIndex::LineIndex(std::string_view text) : _size(text.size()) {
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
    _newlines.push_back(at);
}

int LineIndex::LineOf(const pugi::xml_node& node) const {
  const std::ptrdiff_t offset = node.offset_debug();
  if (offset < 0) return 0;
  const std::size_t end = std::min(static_cast<std::size_t>(offset), _size);
  return 1 + static_cast<int>(std::lower_bound(_newlines.begin(), _newlines.end(), end) -
                              _newlines.begin());
}

}  // namespace GameClient
