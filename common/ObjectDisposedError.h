#pragma once

#include <stdexcept>
#include <string>

namespace Zavik::Common {

/// Raised by an operation on an object that has been disposed.
class ObjectDisposedError : public std::logic_error {
public:
  explicit ObjectDisposedError(std::string objectName)
      : std::logic_error("Cannot access a disposed object: " + objectName),
        objectName_(std::move(objectName)) {}
  /// The name of the disposed object's class.
  const std::string& objectName() const { return objectName_; }

private:
  std::string objectName_;
};

} // namespace Zavik::Common
