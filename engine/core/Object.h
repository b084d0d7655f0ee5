#pragma once
// Base of everything the scene owns: scene objects and components.

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when code follows a reference to something that has been destroyed.
class MissingReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // False once destroyed; the memory may still live while a keep-alive handle holds it.
  bool IsAlive() const { return !_destroyed; }

 protected:
  void MarkDestroyed() { _destroyed = true; }

 private:
  bool _destroyed = false;
};

}  // namespace engine
