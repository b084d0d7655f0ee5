/*
 * Cuts a type's readable name out of the compiler's signature text, or returns that text whole
 * when the markers are missing.
 */
#include "framework/PayloadKind.h"

#include <string_view>

namespace GameClient {

std::string PayloadKindName(const PayloadKind& kind) {
  if (!kind.Spelling) return "no payload";
  // "... PayloadKindOf<T>::Get() [with T = int]" (GCC) or "... [T = int]" (clang).
  const std::string_view spelling = kind.Spelling;
  const std::size_t start = spelling.rfind("T = ");
  // The last bracket closes the signature, so an array type such as int[3] keeps its own.
  const std::size_t end = spelling.rfind(']');
  if (start == std::string_view::npos || end == std::string_view::npos || end < start)
    return std::string(spelling);
  return std::string(spelling.substr(start + 4, end - start - 4));
}

}  // namespace GameClient
