#pragma once
// TextFit: the largest size at which a label's text fits a shape, wrapping it
// onto two lines (between words, never inside a CJK name) where that lets it
// be larger, and shortening it with an ellipsis only when it cannot fit even
// at the smallest size. The shape is
// the caller's: a predicate on the laid-out size (width, height) in the
// label's local units.
//
//   auto fit = engine::TextFit::Fit(name, 6.5f, 14.0f, [&](engine::Vec2 s) { return Inside(s); });
//   label->fontSize = fit.fontSize;
//   label->SetText(fit.text);

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class TextFit {
public:
  /// Whether text laid out at this size (local units) fits.
  using Fits = std::function<bool(Vec2 size)>;

  struct Result {
    /// The text to show: as given, with one '\n' where it wraps, or shortened with "…".
    std::string text;
    float fontSize = 0;
    bool wrapped = false;
    bool shortened = false;
  };

  /// The largest size from `maxSize` down to `minSize` (in `step`s) at which `text` fits on one
  /// line or wrapped onto two (at a space or hyphen); nothing when it fits at none.
  static std::optional<Result> Largest(std::string_view text, float minSize, float maxSize,
                                       const Fits& fits, bool bold = true, float step = 0.5f);
  /// As Largest, and when nothing fits at `minSize`,
  /// the same at `minSize` against `roughly` (a looser shape,
  /// when given), and then the longest start of the text with "…" appended that fits `roughly`
  /// (or `fits`) there (at least three characters kept); when not even that fits, the text at
  /// `minSize` as it is.
  static Result Fit(std::string_view text, float minSize, float maxSize, const Fits& fits,
                    const Fits& roughly = nullptr, bool bold = true, float step = 0.5f);

  /// The ways `text` can be shown on one or two lines: the text itself first, then each
  /// two-line split at a space or after a hyphen, most balanced first. A run of CJK characters
  /// is one word: 山形県 never breaks as 山 / 形県.
  static std::vector<std::string> Layouts(std::string_view text, float fontSize, bool bold = true);
};

} // namespace engine
