#pragma once
// How an event payload is written to the trace. Overload ToTraceJson for a new payload type in
// its own namespace (it is found by argument-dependent lookup), e.g.
//   nlohmann::json ToTraceJson(const Oxygen& canister) { return canister.GetGameObject().Name(); }

#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace GameClient {

template <class T>
requires std::is_arithmetic_v<T> nlohmann::json ToTraceJson(T value) {
  return value;
}

template <class T>
requires std::is_enum_v<T> nlohmann::json ToTraceJson(T value) {
  return static_cast<long long>(value);
}

inline nlohmann::json ToTraceJson(const std::string& value) {
  return value;
}

template <class T>
nlohmann::json ToTraceJson(const std::vector<T>& values) {
  nlohmann::json out = nlohmann::json::array();
  for (const T& value : values) out.push_back(ToTraceJson(value));
  return out;
}

}  // namespace GameClient
