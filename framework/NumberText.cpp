/*
 * Parses decimal text strictly, independent of the locale. Both parsers trim the text, split off
 * the sign, check the remaining characters and only then convert with from_chars, applying the
 * sign last. Whatever fails a step gives nullopt rather than a partial value.
 */
#include "framework/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace GameClient {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  // Blank text becomes an empty view, which both parsers then reject for having no digits.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

// The sign stripped off, for from_chars, which takes "-" but not "+".
struct Signed {
  bool negative = false;
  std::string_view digits;
};

// Takes off one sign at most: "--5" leaves "-5", whose remaining minus fails the digit checks.
Signed SplitSign(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    return {text.front() == '-', text.substr(1)};
  return {false, text};
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int> ParseDecimalInt(std::string_view text) {
  const Signed number = SplitSign(Trim(text));
  if (number.digits.empty() || !std::all_of(number.digits.begin(), number.digits.end(), IsDigit))
    return std::nullopt;
  // Wide enough for the magnitude of the smallest int.
  long long magnitude = 0;
  const char* last = number.digits.data() + number.digits.size();
  const auto [end, error] = std::from_chars(number.digits.data(), last, magnitude);
  if (error != std::errc() || end != last) return std::nullopt;
  // The range is checked after the sign is applied, so "-2147483648" passes while "2147483648" is
  // refused with a 32-bit int.
  const long long value = number.negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

std::optional<float> ParseDecimalFloat(std::string_view text) {
  const Signed number = SplitSign(Trim(text));
  const auto points = std::count(number.digits.begin(), number.digits.end(), '.');
  const auto digits = std::count_if(number.digits.begin(), number.digits.end(), IsDigit);
  // Digits and points together must account for every character. ".5" and "5." pass with 1 + 1 =
  // 2, "1e5" fails with 2 against 3, and a lone "." fails for want of a digit.
  if (digits == 0 || points > 1 ||
      digits + points != static_cast<std::ptrdiff_t>(number.digits.size()))
    return std::nullopt;
  float value = 0.0f;
  const char* first = number.digits.data();
  const char* last = first + number.digits.size();
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return number.negative ? -value : value;
}

}  // namespace GameClient
