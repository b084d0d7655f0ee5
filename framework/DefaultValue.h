#pragma once

namespace GameClient {

struct DefaultValue {
  // The full air value: the main player starts with it and a canister refills to it.
  static constexpr int Air = 90;
};

}  // namespace GameClient
