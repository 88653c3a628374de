#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<GridLayout*>& Grids() {
  static std::vector<GridLayout*> all;
  return all;
}
} // namespace

GridLayout::GridLayout() {
  Grids().push_back(this);
}

GridLayout::~GridLayout() {
  auto& g = Grids();
  g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

const std::vector<GridLayout*>& GridLayout::All() {
  return Grids();
}

void GridLayout::Layout() {
  RectTransform& self = GetRectTransform(gameObject());
  std::vector<RectTransform*> cells;
  for (Transform* ch : transform().children())
    if (ch->gameObject().activeSelf() && !ch->gameObject().IsMarkedForDestroy())
      cells.push_back(&GetRectTransform(ch->gameObject()));
  float width = self.rect().width;
  int cols = columns > 0 ? columns
                         : std::max(1, static_cast<int>(std::floor((width + spacing.x) /
                                                                   (cellSize.x + spacing.x))));
  int rows = (static_cast<int>(cells.size()) + cols - 1) / cols;
  if (fitHeight) {
    float h = paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    // Only the height beyond the anchors' span is ours to set.
    float span = self.rect().height - self.sizeDelta().y;
    if (std::fabs(self.sizeDelta().y - (h - span)) > 0.01f)
      self.SetSizeDelta({self.sizeDelta().x, h - span});
  }
  float rowWidth = cols * cellSize.x + (cols - 1) * spacing.x;
  Rect r = self.rect();
  float x0 = r.xMin() + (r.width - rowWidth) * 0.5f;
  float y0 = r.yMax() - paddingTop;
  // Positions are written as local positions relative to this element's pivot, whatever the
  // cells' own anchors are: set anchors to the centre so the parent's size cannot shift them.
  for (size_t i = 0; i < cells.size(); ++i) {
    RectTransform& c = *cells[i];
    int row = static_cast<int>(i) / cols, col = static_cast<int>(i) % cols;
    if (c.anchorMin() != Vec2{0.5f, 0.5f} || c.anchorMax() != Vec2{0.5f, 0.5f})
      c.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (c.sizeDelta() != cellSize) c.SetSizeDelta(cellSize);
    Vec2 pivot = c.pivot();
    float x = x0 + col * (cellSize.x + spacing.x) + pivot.x * cellSize.x;
    float y = y0 - row * (cellSize.y + spacing.y) - (1 - pivot.y) * cellSize.y;
    // Anchored at the centre of this rect: the anchor point is the rect centre in local space.
    Vec2 centre = r.center();
    Vec2 target{x - centre.x, y - centre.y};
    if (c.anchoredPosition() != target) c.SetAnchoredPosition(target);
  }
}

} // namespace engine
