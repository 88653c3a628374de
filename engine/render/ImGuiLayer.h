#pragma once
// ImGuiLayer: the Dear ImGui context, its fonts and its platform/renderer
// backends. This is the one engine header meant for code that draws with
// ImGui (the UI toolkit, the debug panel); game code uses the toolkit instead.
// The context and the font atlas exist in every mode: headless the atlas is
// built on the CPU only, so text measurement works while nothing is drawn.
//
// Fonts: the CJK subset fonts of assets/fonts/ (Japanese face with the
// Simplified Chinese glyphs merged in), else Debian's Noto Sans CJK, with the
// glyphs of the translation files plus ASCII.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {

class GraphicsDevice;

enum class FontWeight { Regular, Bold };

/// Font sizes are ImGui's: the line height (ascent + descent) in pixels. A CJK glyph's em square
/// is about 0.69 of it (a "48 px" font draws kanji about 33 px wide).
struct FontConfig {
  /// Line heights built for every glyph of the game's texts. The largest bold one draws the 3D
  /// labels. All of them must fit one 2048² atlas (GLES 3.0's guaranteed limit).
  std::vector<float> regularSizes = {48.0f};
  std::vector<float> boldSizes = {48.0f, 72.0f};
  /// A large bold face holding only digits and a few signs (counts, coins), 0 for none.
  float digitsSize = 160.0f;
  /// Extra text whose glyphs must be in the atlas (besides the l10n files and ASCII).
  std::string extraGlyphs;
  /// Font files to use instead of the search (regular, bold); empty: search.
  std::string regularPath, boldPath;
  /// "zh" draws shared Han characters with the Simplified Chinese shapes; else Japanese.
  std::string language;
};

class ImGuiLayer {
public:
  ImGuiLayer(GraphicsDevice& device, FontConfig config = {});
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  /// The layer created last and not yet deleted, or nullptr.
  static ImGuiLayer* Current();
  /// Rises with every layer created: GPU objects made for an earlier layer's context are gone.
  static uint64_t Generation();

  /// The loaded font of that weight whose size is closest to `pixelSize` from above (the largest
  /// if none is big enough). When `text` is given, consists only of digits and signs and is
  /// larger than every full font, the large digits face is returned. Never null once constructed
  /// (falls back to ImGui's default font).
  ImFont* GetFont(FontWeight weight, float pixelSize, std::string_view text = {}) const;
  /// The largest font of that weight (3D labels draw from it).
  ImFont* LargestFont(FontWeight weight) const;
  /// Size in pixels of `text` drawn with `font` at `pixelSize` (multi-line aware).
  static Vec2 CalcTextSize(ImFont* font, float pixelSize, std::string_view text);
  /// True when the font files were found (else ImGui's built-in ASCII font is used).
  bool hasCjkFont() const;
  /// Path of the regular font file loaded.
  const std::string& fontPath() const;
  /// Atlas size in pixels and the time it took to build, ms.
  int atlasWidth() const;
  int atlasHeight() const;
  double atlasBuildMs() const;
  /// The GL texture of the atlas (0 headless).
  unsigned atlasTexture() const;

  /// Starts a frame (renderer-internal; call order NewFrame, draw hooks, Render).
  void NewFrame();
  /// Ends the frame and draws it into the current framebuffer (nothing headless).
  void Render();
  /// Draw list painted under every ImGui window and above the 3D scene (the UI toolkit's).
  ImDrawList* UiDrawList() const;
  /// Draw list painted above everything.
  ImDrawList* TopDrawList() const;
  /// ImGui wants the pointer or keyboard (a debug window is under the mouse / has focus).
  bool wantsPointer() const;
  bool wantsKeyboard() const;
  ImGuiContext* context() const;

private:
  struct Impl;
  Impl* impl_;
};

} // namespace engine
