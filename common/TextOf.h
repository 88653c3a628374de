#pragma once
// TextOf: the text form of a message parameter. An int is decimal, a bool
// "True"/"False", a float its shortest round-trip form, a vector "(x, y, z)"
// with two decimals, an enumeration its enumerator name, an object its own
// ToString() (a scene component "<object name> (<class>)"), and a missing object (null pointer,
// dead handle) empty text.
//
// An enumeration takes part by declaring, in its own namespace,
//   std::string_view EnumName(MyEnum value);
// which is found by argument-dependent lookup.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TextForm.h"

namespace Zavik::Common {

template <class T> std::string TextOf(const T& value);

namespace detail {
template <class T>
concept HasToString = requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept HasEnumName = std::is_enum_v<T> && requires(T t) {
  { EnumName(t) } -> std::convertible_to<std::string_view>;
};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<engine::Ref<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
} // namespace detail

template <class T> std::string TextOf(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return engine::TextForm::Bool(value);
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return engine::TextForm::Float(static_cast<float>(value));
  } else if constexpr (std::is_same_v<T, engine::Vec3> || std::is_same_v<T, engine::Vec2>) {
    return engine::TextForm::Vector(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (detail::HasEnumName<T>) {
    return std::string(EnumName(value));
  } else if constexpr (std::is_enum_v<T>) {
    // No name declared: the number is the best text there is.
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_pointer_v<T>) {
    return value ? TextOf(*value) : std::string();
  } else if constexpr (detail::IsRef<T>::value || detail::IsSharedPtr<T>::value) {
    return value ? TextOf(*value.get()) : std::string();
  } else if constexpr (std::is_base_of_v<engine::GameObject, T>) {
    return value.name() + " (GameObject)";
  } else if constexpr (std::is_base_of_v<engine::Component, T> && !detail::HasToString<T>) {
    // A scene component shows its object and its class, as the scene hierarchy does.
    return value.gameObject().name() + " (" + SimpleTypeName(typeid(value)) + ")";
  } else {
    static_assert(detail::HasToString<T>, "give the type a ToString() or a TextOf overload");
    return value.ToString();
  }
}

} // namespace Zavik::Common
