#pragma once
// Sets an environment variable for one test and puts the old value back; an empty value unsets it.

#include <cstdlib>
#include <optional>
#include <string>

namespace VoidriftTest {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    Set(value);
  }
  ~ScopedEnvironment() { Set(_old.value_or("")); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Set(const std::string& value) const {
    if (value.empty()) {
      unsetenv(_name);
    } else {
      setenv(_name, value.c_str(), 1);
    }
  }

  const char* _name;
  std::optional<std::string> _old;
};

}  // namespace VoidriftTest
