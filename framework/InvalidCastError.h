#pragma once
// A callback of one payload kind was raised with another (or with none).

#include <stdexcept>

namespace GameClient {

class InvalidCastError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace GameClient
