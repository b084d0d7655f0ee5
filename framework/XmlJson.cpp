#include "framework/XmlJson.h"

#include <algorithm>

namespace GameClient {

namespace {

constexpr const char* TEXT_NODE_NAME = "#text";
constexpr const char* CDATA_NODE_NAME = "#cdata-section";
constexpr const char* COMMENT_NODE_NAME = "#comment";

void CollectNamed(const pugi::xml_node& node, std::string_view name,
                  std::vector<pugi::xml_node>& found) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (name == child.name()) found.push_back(child);
    CollectNamed(child, name, found);
  }
}

void AppendText(const pugi::xml_node& node, std::string& out) {
  switch (node.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
      out += node.value();
      break;
    case pugi::node_element:
      for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        AppendText(child, out);
      break;
    default:
      break;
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

std::vector<pugi::xml_node> ElementsNamed(const pugi::xml_node& root, std::string_view name) {
  std::vector<pugi::xml_node> found;
  CollectNamed(root, name, found);
  return found;
}

std::string InnerText(const pugi::xml_node& node) {
  if (node.type() == pugi::node_comment) return node.value();
  std::string text;
  AppendText(node, text);
  return text;
}

nlohmann::json Xml2JsonArray(const std::vector<pugi::xml_node>& elements) {
  nlohmann::json array = nlohmann::json::array();
  for (const pugi::xml_node& element : elements) {
    nlohmann::json object = nlohmann::json::object();
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
      object[NodeName(child)] = InnerText(child);
    array.push_back(std::move(object));
  }
  return array;
}

int LineOf(std::string_view text, const pugi::xml_node& node) {
  const std::ptrdiff_t offset = node.offset_debug();
  if (offset < 0) return 0;
  const std::size_t end = std::min(static_cast<std::size_t>(offset), text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

}  // namespace GameClient
