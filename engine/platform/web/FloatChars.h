// Reading a floating-point number as std::from_chars does: the standard's grammar (no leading
// space or '+', no hex prefix; `fixed` takes no exponent, `scientific` needs one), the matched
// text read with the C library's correctly rounded conversion. The browser build's standard
// library lacks these overloads; its <charconv> supplies them from here.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <string>

namespace engine::float_chars {

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

inline bool StartsWithWord(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p) {
    if (p == last || (*p | 0x20) != *word) return false;
  }
  return true;
}

// Length of the longest number at `first` in that format; 0 when there is none.
inline std::size_t NumberLength(const char* first, const char* last, std::chars_format format) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  if (StartsWithWord(p, last, "infinity")) return static_cast<std::size_t>(p + 8 - first);
  if (StartsWithWord(p, last, "inf") || StartsWithWord(p, last, "nan"))
    return static_cast<std::size_t>(p + 3 - first);
  const char* digits = p;
  while (p < last && IsDigit(*p)) ++p;
  bool anyDigit = p > digits;
  if (p < last && *p == '.') {
    const char* fraction = ++p;
    while (p < last && IsDigit(*p)) ++p;
    anyDigit = anyDigit || p > fraction;
  }
  if (!anyDigit) return 0;
  bool exponent = false;
  if (format != std::chars_format::fixed && p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    const char* exponentDigits = q;
    while (q < last && IsDigit(*q)) ++q;
    if (q > exponentDigits) {
      p = q;
      exponent = true;
    }
  }
  if (format == std::chars_format::scientific && !exponent) return 0;
  return static_cast<std::size_t>(p - first);
}

template <class Number, class Convert>
std::from_chars_result Read(const char* first, const char* last, Number& value,
                            std::chars_format format, Convert convert) {
  const std::size_t length = NumberLength(first, last, format);
  if (length == 0) return {first, std::errc::invalid_argument};
  const std::string text(first, length);
  char* end = nullptr;
  errno = 0;
  const Number read = convert(text.c_str(), &end);
  if (errno == ERANGE) return {first + length, std::errc::result_out_of_range};
  value = read;
  return {first + length, std::errc()};
}

}  // namespace engine::float_chars
