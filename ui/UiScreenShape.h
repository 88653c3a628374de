#pragma once
// UiScreenShape: fits the screens' canvas and the popup canvas to the shape of
// the screen. The layout is authored at 1080x1920; a screen taller than that
// (9:19.5, 9:21 phones) is matched by its width, so nothing of the width is
// lost and the extra height goes between the top and bottom bars; a wider one
// (3:4 tablets) is matched by its height, so every screen keeps its full
// authored height and gains width at the sides.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace Zavik::UI {

class UiScreenShape : public engine::Component {
public:
  /// The screens' canvas.
  engine::Ref<engine::Canvas> canvas;

  /// 0 (match the width) for screens taller than `reference`, 1 (the height) otherwise.
  static float MatchFor(engine::Vec2 screen, engine::Vec2 reference);
  /// Sets the match of the screens' canvas and of the popup canvas for the screen now.
  void Apply();

protected:
  /// Before the first layout, and before every frame's input and layout after that.
  void Awake() override { Apply(); }
  void Update() override { Apply(); }
};

} // namespace Zavik::UI
