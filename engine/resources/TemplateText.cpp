#include "engine/resources/TemplateText.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// Thrown inside the reader at whatever it leaves to the parser; never leaves it.
struct LeftToParser {};

// Longer numbers, and integers of more digits, are left to the parser: these are read exactly.
constexpr std::size_t kMaxNumberLength = 30;
constexpr std::size_t kMaxIntegerDigits = 18;

bool IsSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Bytes that stand for themselves inside a string: printable ASCII but the quote and backslash.
constexpr std::array<bool, 256> kPlainStringByte = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A number token as the parser would hand it on: an integer, or a decimal fraction.
struct Number {
  std::string_view Text;
  bool Fraction = false;
};

class TextReader {
 public:
  explicit TextReader(const std::shared_ptr<const std::string>& text)
      : _text(text), _start(text->data()), _at(_start), _end(_start + text->size()) {}

  TemplateNode ReadRoot() {
    TemplateNode root = Node("", 1);
    SkipSpace();
    if (_at != _end) throw LeftToParser{};
    return root;
  }

 private:
  void SkipSpace() {
    // Indented files are mostly runs of spaces: eight at a time.
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020;
    for (;;) {
      std::uint64_t eight;
      while (_end - _at >= 8 && (std::memcpy(&eight, _at, 8), eight == kEightSpaces)) _at += 8;
      if (_at == _end || !IsSpace(*_at)) return;
      ++_at;
    }
  }

  char Peek() {
    SkipSpace();
    if (_at == _end) throw LeftToParser{};
    return *_at;
  }

  bool Take(char c) {
    if (Peek() != c) return false;
    ++_at;
    return true;
  }

  void Expect(char c) {
    if (!Take(c)) throw LeftToParser{};
  }

  // An array or object opened at nesting `level`, the root object being level 1.
  void Open(char bracket, int level) {
    if (level > kMaxTemplateNesting) throw LeftToParser{};
    Expect(bracket);
  }

  // A string's bytes between its quotes. With `plain`, one holding an escape is left to the
  // parser; without, escapes other than \u are taken (the bytes are then not the string).
  std::string_view String(bool plain) {
    Expect('"');
    const char* begin = _at;
    while (_at != _end) {
      while (_at != _end && kPlainStringByte[static_cast<unsigned char>(*_at)]) ++_at;
      if (_at == _end) break;
      const auto c = static_cast<unsigned char>(*_at);
      if (c == '"') return std::string_view(begin, static_cast<std::size_t>(_at++ - begin));
      if (c < 0x20) throw LeftToParser{};
      if (c == '\\') {
        if (plain || ++_at == _end) throw LeftToParser{};
        if (std::string_view("\"\\/bfnrt").find(*_at) == std::string_view::npos)
          throw LeftToParser{};
        ++_at;
      } else {
        SkipUtf8Sequence(c);  // all that is left is 0x80 and above
      }
    }
    throw LeftToParser{};
  }

  // A well-formed UTF-8 sequence starting with `lead`: the parser refuses any other.
  void SkipUtf8Sequence(unsigned char lead) {
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    int following = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      following = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      following = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      following = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      throw LeftToParser{};
    }
    ++_at;
    for (int i = 0; i < following; ++i, ++_at, low = 0x80, high = 0xBF) {
      if (_at == _end) throw LeftToParser{};
      const auto c = static_cast<unsigned char>(*_at);
      if (c < low || c > high) throw LeftToParser{};
    }
  }

  std::string PlainString() {
    if (Peek() != '"') throw LeftToParser{};
    return std::string(String(true));
  }

  // A key of an object whose keys are read, and its colon: plain. A key given twice is left to
  // the parser (which keeps the last); callers look for that.
  std::string_view Key() {
    if (Peek() != '"') throw LeftToParser{};
    const std::string_view key = String(true);
    Expect(':');
    return key;
  }

  // Marks `key`, the `index`th a node may hold, as met.
  static void Meet(unsigned& met, int index) {
    if (met & (1u << index)) throw LeftToParser{};
    met |= 1u << index;
  }

  Number ReadNumber() {
    SkipSpace();
    const char* begin = _at;
    if (_at != _end && *_at == '-') ++_at;
    const char* digits = _at;
    if (_at == _end || !IsDigit(*_at)) throw LeftToParser{};
    if (*_at == '0') {
      ++_at;
    } else {
      while (_at != _end && IsDigit(*_at)) ++_at;
    }
    const auto integerDigits = static_cast<std::size_t>(_at - digits);
    bool fraction = false;
    if (_at != _end && *_at == '.') {
      fraction = true;
      if (++_at == _end || !IsDigit(*_at)) throw LeftToParser{};
      while (_at != _end && IsDigit(*_at)) ++_at;
    }
    if (_at != _end && (*_at == 'e' || *_at == 'E')) throw LeftToParser{};
    const auto length = static_cast<std::size_t>(_at - begin);
    if (length > kMaxNumberLength || integerDigits > kMaxIntegerDigits) throw LeftToParser{};
    return {std::string_view(begin, length), fraction};
  }

  // The number as the parser reads it and a float is taken from it: an integer as a 64-bit
  // integer, a fraction by strtod with the locale's decimal point.
  float NumberValue() {
    const Number number = ReadNumber();
    if (!number.Fraction) {
      const bool negative = number.Text.front() == '-';
      std::uint64_t value = 0;
      for (const char c : number.Text.substr(negative ? 1 : 0))
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
      return negative ? static_cast<float>(-static_cast<std::int64_t>(value))
                      : static_cast<float>(value);
    }
    char buffer[kMaxNumberLength + 1];
    std::copy(number.Text.begin(), number.Text.end(), buffer);
    buffer[number.Text.size()] = '\0';
    std::replace(buffer, buffer + number.Text.size(), '.', DecimalPoint());
    return static_cast<float>(std::strtod(buffer, nullptr));
  }

  char DecimalPoint() {
    if (!_decimalPoint) {
      const std::lconv* locale = std::localeconv();
      _decimalPoint = locale->decimal_point ? *locale->decimal_point : '.';
    }
    return _decimalPoint;
  }

  void Literal(std::string_view word) {
    if (static_cast<std::size_t>(_end - _at) < word.size() ||
        std::string_view(_at, word.size()) != word)
      throw LeftToParser{};
    _at += word.size();
  }

  // Any value, only checked.
  void SkipValue(int level) {
    switch (Peek()) {
      case '{':
        Open('{', level);
        if (Take('}')) return;
        do {
          String(false);
          Expect(':');
          SkipValue(level + 1);
        } while (Take(','));
        Expect('}');
        return;
      case '[':
        Open('[', level);
        if (Take(']')) return;
        do {
          SkipValue(level + 1);
        } while (Take(','));
        Expect(']');
        return;
      case '"':
        String(false);
        return;
      case 't':
        return Literal("true");
      case 'f':
        return Literal("false");
      case 'n':
        return Literal("null");
      default:
        ReadNumber();
    }
  }

  glm::vec3 Vec3(int level) {
    Open('[', level);
    glm::vec3 result;
    for (int i = 0; i < 3; ++i) {
      if (i > 0) Expect(',');
      result[i] = NumberValue();
      if (!std::isfinite(result[i])) throw LeftToParser{};
    }
    Expect(']');
    return result;
  }

  glm::vec3 Scale(int level) {
    const glm::vec3 scale = Vec3(level);
    for (int i = 0; i < 3; ++i) {
      const float size = std::abs(scale[i]);
      if (size < kMinScale || size > kMaxScale) throw LeftToParser{};
    }
    return scale;
  }

  bool Boolean() {
    if (Peek() == 't') {
      Literal("true");
      return true;
    }
    Literal("false");
    return false;
  }

  // The elements of an array of objects, each read by `read(place, level)`.
  template <class Read>
  void Objects(const std::string& at, int level, Read read) {
    Open('[', level);
    if (Take(']')) return;
    std::size_t index = 0;
    do {
      if (Peek() != '{') throw LeftToParser{};
      read(at + "/" + std::to_string(index++), level + 1);
    } while (Take(','));
    Expect(']');
  }

  TemplateNode Node(const std::string& place, int level) {
    TemplateNode node;
    node.Place = place;
    Open('{', level);
    if (Take('}')) return node;
    unsigned met = 0;
    do {
      const std::string_view key = Key();
      if (key == "name") {
        Meet(met, 0);
        node.Name = PlainString();
      } else if (key == "tag") {
        Meet(met, 1);
        node.Tag = PlainString();
        node.HasTag = true;
      } else if (key == "active") {
        Meet(met, 2);
        node.Active = Boolean();
        node.HasActive = true;
      } else if (key == "position") {
        Meet(met, 3);
        node.Position = Vec3(level + 1);
        node.HasPosition = true;
      } else if (key == "rotation") {
        Meet(met, 4);
        node.EulerDegrees = Vec3(level + 1);
        node.HasRotation = true;
      } else if (key == "scale") {
        Meet(met, 5);
        node.Scale = Scale(level + 1);
        node.HasScale = true;
      } else if (key == "template") {
        Meet(met, 6);
        node.Include = PlainString();
      } else if (key == "components") {
        Meet(met, 7);
        Objects(place + "/components", level + 1, [&](const std::string& cat, int inner) {
          node.Components.push_back(Component(cat, inner));
        });
      } else if (key == "children") {
        Meet(met, 8);
        Objects(place + "/children", level + 1, [&](const std::string& child, int inner) {
          node.Children.push_back(Node(child, inner));
        });
      } else {
        throw LeftToParser{};
      }
    } while (Take(','));
    Expect('}');
    return node;
  }

  TemplateComponent Component(const std::string& place, int level) {
    SkipSpace();
    const char* begin = _at;
    Open('{', level);
    std::optional<std::string> type;
    std::vector<std::string> names;
    if (!Take('}')) {
      do {
        const std::string_view key = Key();
        if (key == "type") {
          if (type) throw LeftToParser{};
          type = PlainString();
        } else {
          if (std::find(names.begin(), names.end(), key) != names.end()) throw LeftToParser{};
          names.emplace_back(key);
          SkipValue(level + 1);
        }
      } while (Take(','));
      Expect('}');
    }
    if (!type) throw LeftToParser{};
    std::sort(names.begin(), names.end());
    return TemplateComponent(std::move(*type), place, std::move(names), _text,
                             static_cast<std::size_t>(begin - _start),
                             static_cast<std::size_t>(_at - begin));
  }

  const std::shared_ptr<const std::string>& _text;
  const char* _start;
  const char* _at;
  const char* _end;
  char _decimalPoint = '\0';
};

}  // namespace

std::optional<TemplateNode> ReadTemplateText(const std::shared_ptr<const std::string>& text) {
  try {
    return TextReader(text).ReadRoot();
  } catch (const LeftToParser&) {
    return std::nullopt;
  }
}

}  // namespace engine
