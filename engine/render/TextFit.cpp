/*
 * Picks the text, line break and size for a label in a shape known only through a caller's
 * predicate. Fit asks Largest first, which walks the sizes downwards and tries each candidate from
 * Layouts until the predicate accepts one. Only when that fails does Fit turn to the looser
 * predicate and then to cutting the text, both at the smallest size.
 */
#include "engine/render/TextFit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/TextMesh3D.h"

namespace engine {
namespace {

/// Byte offsets at which a UTF-8 code point starts, and the code point there.
std::vector<std::pair<size_t, char32_t>> CodePoints(std::string_view s) {
  std::vector<std::pair<size_t, char32_t>> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits: for 山 (E5 B1 B1), n is 3, E5 & 0F gives 5, and
    // two rounds of six bits give 5C71.
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (size_t k = 1; k < n && i + k < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.emplace_back(i, c);
    i += n;
  }
  return out;
}

} // namespace

std::vector<std::string> TextFit::Layouts(std::string_view text, float fontSize, bool bold) {
  std::vector<std::string> out{std::string(text)};
  const auto cps = CodePoints(text);
  struct Split {
    float widest;
    std::string text;
  };
  std::vector<Split> splits;
  for (size_t i = 1; i < cps.size(); ++i) {
    const char32_t before = cps[i - 1].second, at = cps[i].second;
    size_t cut = cps[i].first, resume = cut;
    // The space at the break is dropped, while a hyphen stays: "Ann-Marie Lee" yields "Ann-" /
    // "Marie Lee" and "Ann-Marie" / "Lee".
    if (at == ' ') {
      resume = i + 1 < cps.size() ? cps[i + 1].first : text.size();
    } else if (before == '-') {
      // Breaks after the hyphen, which stays on the first line.
    } else {
      continue;
    }
    std::string first(text.substr(0, cut)), second(text.substr(resume));
    // Skips breaks that would leave a line empty, and all but the first space of a run.
    if (first.empty() || second.empty() || first.back() == ' ') continue;
    const float w = std::max(TextMesh3D::Measure(first, fontSize, bold).x,
                             TextMesh3D::Measure(second, fontSize, bold).x);
    splits.push_back({w, first + "\n" + second});
  }
  std::stable_sort(splits.begin(), splits.end(),
                   [](const Split& a, const Split& b) { return a.widest < b.widest; });
  for (Split& s : splits) out.push_back(std::move(s.text));
  return out;
}

std::optional<TextFit::Result> TextFit::Largest(std::string_view text, float minSize, float maxSize,
                                                const Fits& fits, bool bold, float step) {
  step = std::max(step, 0.05f);
  // 6.5 to 14 by 0.5 gives 15 steps, so 16 sizes. The small addend keeps a quotient that rounds to
  // just under a whole number from losing a step. A maxSize below minSize leaves zero steps: only
  // minSize is tried.
  const int steps = std::max(0, static_cast<int>(std::floor((maxSize - minSize) / step + 1e-4f)));
  for (int k = 0; k <= steps; ++k) {
    const float size = k == steps ? minSize : maxSize - step * static_cast<float>(k);
    // Rebuilt at each size because the order depends on measured widths. The unbroken text comes
    // first, so one line wins over two at equal size.
    const std::vector<std::string> layouts = Layouts(text, size, bold);
    for (size_t i = 0; i < layouts.size(); ++i)
      if (fits(TextMesh3D::Measure(layouts[i], size, bold)))
        return Result{layouts[i], size, i > 0, false};
  }
  return std::nullopt;
}

TextFit::Result TextFit::Fit(std::string_view text, float minSize, float maxSize, const Fits& fits,
                             const Fits& roughly, bool bold, float step) {
  if (auto best = Largest(text, minSize, maxSize, fits, bold, step)) return *best;
  if (roughly) {
    const std::vector<std::string> layouts = Layouts(text, minSize, bold);
    for (size_t i = 0; i < layouts.size(); ++i)
      if (roughly(TextMesh3D::Measure(layouts[i], minSize, bold)))
        return {layouts[i], minSize, i > 0, false};
  }
  // Too long for the shape even at the smallest size: the longest start that fits, marked.
  const auto cps = CodePoints(text);
  // A start shorter than this says too little: the whole name overflowing a little reads better.
  constexpr size_t kMinKept = 3;
  // Cuts fall on code point starts, so no character is split. With five code points it tries
  // keeping four, then three, before trailing spaces are trimmed.
  for (size_t n = cps.size(); n-- > kMinKept;) {
    std::string shortened(text.substr(0, cps[n].first));
    while (!shortened.empty() && shortened.back() == ' ') shortened.pop_back();
    if (shortened.empty()) continue;
    shortened += "\u2026";
    if (fits(TextMesh3D::Measure(shortened, minSize, bold)))
      return {shortened, minSize, false, true};
  }
  return {std::string(text), minSize, false, false};
}

} // namespace engine
