/*
 * Keeps one listener list per event name and raises it, writing a trace record first when tracing
 * is on. Only AddEvent creates a list, through ListenerFor; raising, removing and clearing leave
 * an unknown name unknown. A payload mismatch is thrown again with the event name in front.
 */
#include "framework/EventManager.h"

#include "framework/InstanceSlot.h"

namespace GameClient {

EventManager& EventManager::Instance() {
  return InstanceOnObject<EventManager>(OBJECT_NAME);
}

void EventManager::OnCreate() {
  GetGameObject().KeepAcrossScenes();
}

void EventManager::InvokeEvent(std::string_view key) {
  // Comes before the lookup, so an event without listeners is traced too.
  if (Tracing()) WriteTrace(key, nullptr);
  auto found = _events.find(key);
  if (found == _events.end()) return;
  try {
    found->second.Invoke();
  } catch (const InvalidCastError& e) {
    throw InvalidCastError("event \"" + std::string(key) + "\": " + e.what());
  }
}

void EventManager::ClearEvent(std::string_view key) {
  // Empties the list but keeps the map entry, so clearing during a raise does not destroy the list
  // being walked.
  if (auto found = _events.find(key); found != _events.end()) found->second.Clear();
}

const EventListener* EventManager::Find(std::string_view key) const {
  auto found = _events.find(key);
  return found == _events.end() ? nullptr : &found->second;
}

EventListener& EventManager::ListenerFor(std::string_view key) {
  auto found = _events.find(key);
  if (found == _events.end()) found = _events.emplace(std::string(key), EventListener()).first;
  return found->second;
}

bool EventManager::Tracing() const {
  return GetRuntime().GetTrace().Enabled();
}

void EventManager::WriteTrace(std::string_view key, nlohmann::json payload) {
  nlohmann::json record = {{"type", "event"}, {"name", std::string(key)}};
  if (!payload.is_null()) record["payload"] = std::move(payload);
  GetRuntime().GetTrace().Write(std::move(record));
}

}  // namespace GameClient
