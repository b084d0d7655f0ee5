#pragma once
// Public fields of a component, named, so that templates can set them and scene dumps can
// show them. A component lists its fields in DescribeFields:
//   void DescribeFields(FieldList& fields) override { fields.Add("AirGauge", AirGauge); }

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

// A field value that does not fit its field; the template reader adds the file and place.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Resolves {"ref": "path/below/root"} values while a template is instantiated.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  // The object at `path` relative to the template's root ("" is the root); throws FieldError.
  virtual GameObject& ResolveObject(const std::string& path) const = 0;
};

struct FieldAccess {
  std::string name;
  std::function<nlohmann::json()> read;
  std::function<void(const nlohmann::json&, const ReferenceResolver&)> write;
  // For a plain value (see PlainField): the member, and how to copy it from the same field of
  // another component of the same type. Templates read such a value once and copy it after.
  void* address = nullptr;
  void (*copy)(void* to, const void* from) = nullptr;
};

// ---- Codecs: how one field type is written to and read from JSON ----
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>>> {
  static nlohmann::json Read(const T& value) { return value; }
  static void Write(T& value, const nlohmann::json& json, const ReferenceResolver&) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!json.is_boolean()) throw FieldError("expected true or false");
    } else if constexpr (std::is_arithmetic_v<T>) {
      if (!json.is_number()) throw FieldError("expected a number");
      if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer()) throw FieldError("expected a whole number");
        if constexpr (std::is_unsigned_v<T>) {
          if (!json.is_number_unsigned()) throw FieldError("expected a whole number, 0 or more");
          if (json.get<std::uint64_t>() > std::numeric_limits<T>::max())
            throw FieldError("a whole number beyond the range of the field");
        } else if (json.is_number_unsigned()
                       ? json.get<std::uint64_t>() >
                             static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                       : (json.get<std::int64_t>() < std::numeric_limits<T>::min() ||
                          json.get<std::int64_t>() > std::numeric_limits<T>::max())) {
          throw FieldError("a whole number beyond the range of the field");
        }
      } else if (!std::isfinite(json.get<T>())) {
        throw FieldError("a number beyond the range of a float");
      }
    } else {
      if (!json.is_string()) throw FieldError("expected a string");
    }
    value = json.get<T>();
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static nlohmann::json Read(const T& value) { return static_cast<long long>(value); }
  static void Write(T& value, const nlohmann::json& json, const ReferenceResolver&) {
    if (!json.is_number_integer()) throw FieldError("expected a whole number");
    value = static_cast<T>(json.get<long long>());
  }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using Vec = glm::vec<N, float, glm::defaultp>;
  static nlohmann::json Read(const Vec& value) {
    nlohmann::json out = nlohmann::json::array();
    for (glm::length_t i = 0; i < N; ++i) out.push_back(value[i]);
    return out;
  }
  static void Write(Vec& value, const nlohmann::json& json, const ReferenceResolver&) {
    if (!json.is_array() || json.size() != static_cast<std::size_t>(N))
      throw FieldError("expected an array of " + std::to_string(N) + " numbers");
    for (glm::length_t i = 0; i < N; ++i) {
      if (!json[i].is_number()) throw FieldError("expected an array of numbers");
      value[i] = json[i].get<float>();
      if (!std::isfinite(value[i])) throw FieldError("a number beyond the range of a float");
    }
  }
};

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
  static nlohmann::json Read(const glm::quat& value) {
    return FieldCodec<glm::vec3>::Read(QuatToEuler(value));
  }
  static void Write(glm::quat& value, const nlohmann::json& json, const ReferenceResolver& r) {
    glm::vec3 degrees;
    FieldCodec<glm::vec3>::Write(degrees, json, r);
    value = EulerToQuat(degrees);
  }
};

std::string PathOfObject(const GameObject& object);
GameObject& ReferencedObject(const nlohmann::json& json, const ReferenceResolver& resolver);
Ref<Transform> TransformRefOf(GameObject& object);

template <class T>
struct FieldCodec<Ref<T>> {
  static nlohmann::json Read(const Ref<T>& ref);
  static void Write(Ref<T>& ref, const nlohmann::json& json, const ReferenceResolver& resolver);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static nlohmann::json Read(const std::vector<T>& values) {
    nlohmann::json out = nlohmann::json::array();
    for (const T& value : values) out.push_back(FieldCodec<T>::Read(value));
    return out;
  }
  static void Write(std::vector<T>& values, const nlohmann::json& json,
                    const ReferenceResolver& resolver) {
    if (!json.is_array()) throw FieldError("expected an array");
    std::vector<T> result(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      try {
        FieldCodec<T>::Write(result[i], json[i], resolver);
      } catch (const FieldError& e) {
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
    }
    values = std::move(result);
  }
};

// A field type whose value stands alone: a copy is the same as reading its JSON again. Not so
// for references (they resolve within each copy of a template) or fields that act through their
// owner; a codec of a standalone value says so with `static constexpr bool kPlainValue = true`.
template <class T>
struct PlainField
    : std::bool_constant<std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                         std::is_same_v<T, std::string> || std::is_same_v<T, glm::quat>> {};

template <glm::length_t N>
struct PlainField<glm::vec<N, float, glm::defaultp>> : std::true_type {};

template <class T>
struct PlainField<std::vector<T>> : PlainField<T> {};

template <class T>
requires(FieldCodec<T>::kPlainValue) struct PlainField<T> : std::true_type {
};

class FieldList {
 public:
  template <class T>
  void Add(std::string name, T& value) {
    T* target = &value;
    _fields.push_back({std::move(name), [target] { return FieldCodec<T>::Read(*target); },
                       [target](const nlohmann::json& json, const ReferenceResolver& resolver) {
                         FieldCodec<T>::Write(*target, json, resolver);
                       }});
    if constexpr (PlainField<T>::value) {
      _fields.back().address = target;
      _fields.back().copy = [](void* to, const void* from) {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
      };
    }
  }
  // A field whose value must pass `check`, which throws FieldError saying what is allowed.
  template <class T, class Check>
  void Add(std::string name, T& value, Check check) {
    T* target = &value;
    _fields.push_back({std::move(name), [target] { return FieldCodec<T>::Read(*target); },
                       [target, check](const nlohmann::json& json, const ReferenceResolver& r) {
                         T candidate = *target;
                         FieldCodec<T>::Write(candidate, json, r);
                         check(candidate);
                         *target = std::move(candidate);
                       }});
  }
  // A field shown in dumps but not settable from templates.
  void AddReadOnly(std::string name, std::function<nlohmann::json()> read) {
    _fields.push_back({std::move(name), std::move(read), nullptr});
  }
  const std::vector<FieldAccess>& Fields() const { return _fields; }
  const FieldAccess* Find(std::string_view name) const;

 private:
  std::vector<FieldAccess> _fields;
};

}  // namespace engine
