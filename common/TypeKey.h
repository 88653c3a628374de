#pragma once
// TypeKey: a per-type identity that needs no RTTI and costs one pointer
// compare. The broker keys its handler lists by it.

#include <type_traits>

namespace Zavik::Common {

using TypeKey = const void*;

namespace detail {
template <class T> struct TypeKeyTag { static constexpr char tag = 0; };
} // namespace detail

/// The key of type T (cv and reference ignored); distinct for distinct types.
template <class T> constexpr TypeKey KeyOf() {
  return &detail::TypeKeyTag<std::remove_cvref_t<T>>::tag;
}

} // namespace Zavik::Common
