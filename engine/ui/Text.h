#pragma once
// Text: a label drawn with the UI font (CJK-capable). Size in canvas units;
// optional outline and shadow; auto-fit shrinks the size until the text fits.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
public:
  Text();
  explicit Text(std::string s, float size = 48) : Text() {
    text_ = std::move(s);
    fontSize = size;
  }

  const std::string& text() const { return text_; }
  void SetText(std::string s) { text_ = std::move(s); }

  /// Canvas units (the height of a line).
  float fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = true;
  /// Wraps at the rectangle's width.
  bool wrap = false;
  /// Shrinks down to `minFontSize` so the text fits its rectangle.
  bool autoFit = false;
  float minFontSize = 16;
  Color outlineColor{0, 0, 0, 0}; ///< alpha 0: no outline
  float outlineWidth = 3;
  Color shadowColor{0, 0, 0, 0}; ///< alpha 0: no shadow
  Vec2 shadowOffset{0, -4};

  void Populate(UiDrawContext& ctx) const override;

private:
  std::string text_;
};

} // namespace engine
