#pragma once
// The bus of named events: raising a name calls its callbacks at once, in subscription order,
// with or without one payload. Created on first use on an object of its own that survives scene
// loads.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Runtime.h"
#include "framework/Callback.h"
#include "framework/EventListener.h"
#include "framework/TraceJson.h"

namespace GameClient {

class EventManager : public engine::Component {
 public:
  static constexpr const char* OBJECT_NAME = "_EventManager";

  // The bus of the active runtime; made there when there is none or the stored one is gone.
  static EventManager& Instance();

  void OnCreate() override;

  // Ignored when an equal callback is already registered under `key`.
  template <class... Args>
  void AddEvent(std::string_view key, const Callback<Args...>& call) {
    EventListener& listener = ListenerFor(key);
    if (!listener.Contains(call)) listener.Add(call);
  }

  void InvokeEvent(std::string_view key);

  template <class T>
  void InvokeEvent(std::string_view key, const T& arg) {
    if (Tracing()) WriteTrace(key, ToTraceJson(arg));
    auto found = _events.find(key);
    if (found == _events.end()) return;
    try {
      found->second.Invoke(arg);
    } catch (const InvalidCastError& e) {
      throw InvalidCastError("event \"" + std::string(key) + "\": " + e.what());
    }
  }

  template <class... Args>
  void RemoveEvent(std::string_view key, const Callback<Args...>& call) {
    if (auto found = _events.find(key); found != _events.end()) found->second.Remove(call);
  }

  // Removes every callback under `key`; the name stays known.
  void ClearEvent(std::string_view key);

  // The callbacks under `key`, or nullptr for a name never registered.
  const EventListener* Find(std::string_view key) const;

 private:
  EventListener& ListenerFor(std::string_view key);
  bool Tracing() const;
  void WriteTrace(std::string_view key, nlohmann::json payload);

  std::map<std::string, EventListener, std::less<>> _events;
};

}  // namespace GameClient
