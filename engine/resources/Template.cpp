/*
 * Turns the JSON text of a template into a tree of nodes and components, checking it on the way.
 * Parse first offers the text to ReadTemplateText; when that returns nothing, ParseDocument builds
 * the whole JSON document, and NodeReader walks it into nodes or throws a TemplateError naming the
 * file and the place. A component carries its fields either as JSON already built or as a slice of
 * the shared text, which Fields parses when first asked. Callers see the same kind of result
 * either way.
 */
#include "engine/resources/Template.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/ShortNumber.h"
#include "engine/resources/TemplateText.h"

namespace engine {

namespace {

// The line where `text`, valid JSON, first opens more than kMaxTemplateNesting arrays and objects.
std::optional<int> LineNestedTooDeep(const std::string& text) {
  // Brackets inside strings must not count, so the scan follows quotes and escapes: in "a\"[" the
  // escaped quote does not end the string, and the bracket is skipped. Valid input is what keeps
  // depth from falling below zero.
  int depth = 0;
  int line = 1;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (c == '\n') ++line;
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxTemplateNesting) return line;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// Reads JSON without building it, to learn where the parser gives up: a number too large for a
// double is refused with an out_of_range error that carries no position.
class FailurePosition : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::json::exception&) override {
    // The position is a count of bytes read so far. Returning false ends the parse here, while the
    // true of the other callbacks lets it go on.
    Position = position;
    return false;
  }

  std::size_t Position = 0;
};

int LineOfFailure(const std::string& text) {
  FailurePosition failure;
  nlohmann::json::sax_parse(text, &failure);
  // The parser may count the end of input as a character read, so the position is held within the
  // text. A number such as 1e999 on the second line has one line break before it, giving 1 + 1 =
  // 2.
  const std::size_t end = std::min(failure.Position, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

// Keeps a reference to the file name, which must outlive the reader. Places are built up as
// slash-separated keys and indexes, such as /children/0/position, with the root's empty place
// shown as "/".
class NodeReader {
 public:
  explicit NodeReader(const std::string& file) : _file(file) {}

  [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
    throw TemplateError(_file + ": " + (place.empty() ? "/" : place) + ": " + what);
  }

  // Calls itself for each child, so the nesting limit checked in ParseDocument also bounds this
  // recursion. The Has flags record that a key was given, which a value equal to the default could
  // not show. An unknown key is an error, so a misspelt one is not silently ignored.
  TemplateNode Read(nlohmann::json& json, const std::string& place) const {
    if (!json.is_object()) Fail(place, "an object is expected");
    TemplateNode node;
    node.Place = place;
    for (auto& [key, value] : json.items()) {
      const std::string at = place + "/" + key;
      if (key == "name") {
        node.Name = String(value, at);
      } else if (key == "tag") {
        node.Tag = String(value, at);
        node.HasTag = true;
      } else if (key == "active") {
        if (!value.is_boolean()) Fail(at, "true or false is expected");
        node.Active = value.get<bool>();
        node.HasActive = true;
      } else if (key == "position") {
        node.Position = Vec3(value, at);
        node.HasPosition = true;
      } else if (key == "rotation") {
        node.EulerDegrees = Vec3(value, at);
        node.HasRotation = true;
      } else if (key == "scale") {
        node.Scale = Scale(value, at);
        node.HasScale = true;
      } else if (key == "template") {
        node.Include = String(value, at);
      } else if (key == "components") {
        ReadComponents(value, at, node);
      } else if (key == "children") {
        if (!value.is_array()) Fail(at, "an array of objects is expected");
        for (std::size_t i = 0; i < value.size(); ++i)
          node.Children.push_back(Read(value[i], at + "/" + std::to_string(i)));
      } else {
        Fail(at, "unknown key \"" + key + "\"");
      }
    }
    return node;
  }

 private:
  // Each component's object is moved out of the document, which is dropped after reading.
  void ReadComponents(nlohmann::json& value, const std::string& at, TemplateNode& node) const {
    if (!value.is_array()) Fail(at, "an array of components is expected");
    for (std::size_t i = 0; i < value.size(); ++i) {
      const std::string cat = at + "/" + std::to_string(i);
      nlohmann::json& entry = value[i];
      if (!entry.is_object()) Fail(cat, "a component object is expected");
      auto type = entry.find("type");
      if (type == entry.end() || !type->is_string()) Fail(cat, "the component has no \"type\"");
      // The name is copied out before the erase, which destroys the string it came from. What
      // remains of the entry is the component's fields alone.
      std::string typeName = type->get<std::string>();
      entry.erase(type);
      node.Components.emplace_back(std::move(typeName), cat, std::move(entry));
    }
  }

  std::string String(const nlohmann::json& value, const std::string& at) const {
    if (!value.is_string()) Fail(at, "a string is expected");
    return value.get<std::string>();
  }

  glm::vec3 Vec3(const nlohmann::json& value, const std::string& at) const {
    if (!value.is_array() || value.size() != 3) Fail(at, "an array of 3 numbers is expected");
    glm::vec3 result;
    for (int i = 0; i < 3; ++i) {
      if (!value[i].is_number()) Fail(at, "an array of 3 numbers is expected");
      result[i] = value[i].get<float>();
      // JSON numbers are read as doubles, so 1e39 parses without complaint but exceeds the largest
      // float, about 3.4e38, and turns into infinity here.
      if (!std::isfinite(result[i])) Fail(at, "a number beyond the range of a float");
    }
    return result;
  }

  glm::vec3 Scale(const nlohmann::json& value, const std::string& at) const {
    const glm::vec3 scale = Vec3(value, at);
    for (int i = 0; i < 3; ++i) {
      // The sign is dropped for the comparison, so a mirroring scale such as -2 is judged as 2;
      // the signed value is what gets returned.
      const float size = std::abs(scale[i]);
      if (size < kMinScale || size > kMaxScale)
        Fail(at, "each scale must be " + ShortNumber(kMinScale) + " to " + ShortNumber(kMaxScale) +
                     " in size (either sign)");
    }
    return scale;
  }

  const std::string& _file;
};

}  // namespace

TemplateComponent::TemplateComponent(std::string type, std::string place, nlohmann::json fields)
    : Type(std::move(type)), Place(std::move(place)), _fields(std::move(fields)) {
  // The names follow the JSON object's own order, which is sorted by key and not the order in the
  // file.
  for (const auto& field : _fields->items()) FieldNames.push_back(field.key());
}

// Keeps the fields unparsed as a slice of the template's text. The slice must be one complete JSON
// object, its "type" included, and sharing the text keeps it alive as long as the component.
TemplateComponent::TemplateComponent(std::string type, std::string place,
                                     std::vector<std::string> fieldNames,
                                     std::shared_ptr<const std::string> text, std::size_t begin,
                                     std::size_t size)
    : Type(std::move(type)),
      Place(std::move(place)),
      FieldNames(std::move(fieldNames)),
      _text(std::move(text)),
      _begin(begin),
      _size(size) {}

const nlohmann::json& TemplateComponent::Fields() const {
  if (!_fields) {
    const char* begin = _text->data() + _begin;
    nlohmann::json fields = nlohmann::json::parse(begin, begin + _size);
    // The slice still holds "type", which ReadComponents removes on the other route; without this
    // it would be taken for a field.
    fields.erase("type");
    // Stored only after parsing succeeded. Later calls return this same object, so references
    // handed out earlier stay good while the component lives.
    _fields = std::move(fields);
  }
  return *_fields;
}

Template Template::Parse(std::string text, const std::string& file) {
  // The text goes into shared ownership first, because components made by ReadTemplateText may
  // keep slices of it long after Parse returns.
  auto shared = std::make_shared<const std::string>(std::move(text));
  if (std::optional<TemplateNode> root = ReadTemplateText(shared)) return {file, std::move(*root)};
  return ParseDocument(*shared, file);
}

Template Template::ParseDocument(const std::string& text, const std::string& file) {
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // This handler must come before the general one, its base class. A parse_error's message
    // already gives line and column, so the text is read a second time only for the other errors.
    throw TemplateError(file + ": not valid JSON: " + e.what());
  } catch (const nlohmann::json::exception& e) {
    throw TemplateError(file + ": line " + std::to_string(LineOfFailure(text)) +
                        ": not valid JSON: " + e.what());
  }
  // Runs after the parse, since the scan relies on valid JSON, and before NodeReader starts to
  // recurse.
  if (std::optional<int> line = LineNestedTooDeep(text))
    throw TemplateError(file + ": line " + std::to_string(*line) + ": nested deeper than " +
                        std::to_string(kMaxTemplateNesting) + " levels");
  Template result;
  result.File = file;
  result.Root = NodeReader(file).Read(json, "");
  return result;
}

}  // namespace engine
