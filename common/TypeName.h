#pragma once
// The simple name of a class (no namespace, no enclosing class), as log lines
// and message texts show it: "GameOverEvent", "MapPieceManager".

#include <string>
#include <typeinfo>

namespace Zavik::Common {

/// The simple name of the type `info` describes.
std::string SimpleTypeName(const std::type_info& info);

/// The simple name of T, computed once.
template <class T> const std::string& SimpleTypeName() {
  static const std::string name = SimpleTypeName(typeid(T));
  return name;
}

} // namespace Zavik::Common
