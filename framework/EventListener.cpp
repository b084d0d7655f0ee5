/*
 * Looks up the first entry whose payload kind and binding both match, the search behind the list's
 * membership test and removal.
 */
#include "framework/EventListener.h"

#include <algorithm>

namespace GameClient {

std::vector<EventListener::Entry>::const_iterator EventListener::Find(
    const PayloadKind& kind, const CallbackBinding& binding) const {
  return std::find_if(_listeners.begin(), _listeners.end(), [&](const Entry& entry) {
    return entry.Kind == kind && entry.Binding->SameAs(binding);
  });
}

}  // namespace GameClient
