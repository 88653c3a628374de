#pragma once
// GridLayout: places its active children in a grid of fixed cells, left to
// right then top to bottom, centred horizontally; grows its own height to fit
// (so it can be the content of a ScrollRect).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GridLayout final : public Component {
public:
  Vec2 cellSize{200, 200};
  Vec2 spacing{16, 16};
  /// Columns; 0 fits as many as the width allows.
  int columns = 0;
  float paddingTop = 16, paddingBottom = 16;
  /// Sets the element's height to the rows' total.
  bool fitHeight = true;

  /// Positions the children now (the layout pass calls it every frame).
  void Layout();

  GridLayout();
  ~GridLayout() override;
  /// Every grid in the process: its public settings are read into the layout's change key.
  static const std::vector<GridLayout*>& All();
};

} // namespace engine
