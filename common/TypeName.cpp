/*
 * Demangles a type's runtime name through the C++ ABI and keeps only the part after its last
 * enclosing scope.
 */
#include "common/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Zavik::Common {

std::string SimpleTypeName(const std::type_info& info) {
  int status = 0;
  // The demangler returns a malloc'd buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : info.name();
  // Cut at the last "::" outside template arguments.
  int depth = 0;
  // For "a::Box<b::C>" start stops at 3, giving "Box<b::C>".
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<')
      ++depth;
    else if (c == '>')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
      start = i + 2;
  }
  return full.substr(start);
}

} // namespace Zavik::Common
