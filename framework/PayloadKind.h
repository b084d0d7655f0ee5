#pragma once
// The payload kind of a callback, for matching raises against callbacks and for messages.

#include <string>
#include <typeindex>
#include <typeinfo>

namespace GameClient {

template <class... Args>
struct PayloadKindOf;

template <>
struct PayloadKindOf<> {
  static std::type_index Get() { return typeid(void); }
};

template <class T>
struct PayloadKindOf<T> {
  static std::type_index Get() { return typeid(T); }
};

// "no payload" for the kind without argument, the readable type name otherwise.
std::string PayloadKindName(std::type_index kind);

}  // namespace GameClient
