/*
 * Turns a payload type into text for messages, using the raw type name if demangling fails.
 */
#include "framework/PayloadKind.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace GameClient {

std::string PayloadKindName(std::type_index kind) {
  if (kind == typeid(void)) return "no payload";
  int status = 0;
  // The demangler allocates with malloc, hence free as deleter.
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(kind.name());
}

}  // namespace GameClient
