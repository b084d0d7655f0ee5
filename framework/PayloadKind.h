#pragma once
// The payload kind of a callback, for matching raises against callbacks and for messages.

#include <string>
#include <typeindex>
#include <typeinfo>

namespace GameClient {

struct PayloadKind {
  std::type_index Type;
  // The compiler's own signature of the PayloadKindOf that made it, which spells the type out (a
  // readable name without the demangler, a large part of the browser's download); null for none.
  const char* Spelling;

  bool operator==(const PayloadKind& other) const { return Type == other.Type; }
};

template <class... Args>
struct PayloadKindOf;

template <>
struct PayloadKindOf<> {
  static PayloadKind Get() { return {typeid(void), nullptr}; }
};

template <class T>
struct PayloadKindOf<T> {
  static PayloadKind Get() { return {typeid(T), __PRETTY_FUNCTION__}; }
};

// "no payload" for the kind without argument, the type as written in the code otherwise.
std::string PayloadKindName(const PayloadKind& kind);

}  // namespace GameClient
