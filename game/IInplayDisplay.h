#pragma once
// IInplayDisplay: what the game states need of the in-play display (the
// screens implement it): shown at every spawn, hidden at the game over.

namespace Zavik {

class IInplayDisplay {
public:
  virtual ~IInplayDisplay() = default;
  /// Shows the display for the piece about to be spawned.
  virtual void Show() = 0;
  /// Hides the display.
  virtual void Hide() = 0;
};

} // namespace Zavik
