#pragma once

namespace Zavik::Common {

/// The argument of a state change; the game passes none (nullptr).
class IStateArg {
public:
  virtual ~IStateArg() = default;
};

} // namespace Zavik::Common
