#pragma once
// ImGuiLayer: the Dear ImGui context, its fonts and its platform/renderer
// backends. Engine code that draws with ImGui itself (the UI toolkit, 3D
// labels) reaches the fonts through internal/ImGuiFonts.h; game code uses the
// toolkit instead. The context and the font atlas exist in every mode:
// headless the atlas is built on the CPU only, so text measurement works while
// nothing is drawn.
//
// Fonts: the CJK subset fonts of assets/fonts/ (Japanese face with the
// Simplified Chinese glyphs merged in), else Debian's Noto Sans CJK, with the
// glyphs of the named text files (the subset's character list, the
// translation tables) plus ASCII. Every file is read through the engine's file
// interface (engine/platform/AssetFile.h).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GraphicsDevice;
namespace detail {
class ImGuiFonts;
}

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
  /// A bold face for a few display texts (a logo) at about the line height, in pixels, they are
  /// drawn at on this screen, so that they stay sharp; 0 for none. It holds only
  /// `displayGlyphs`, and draws a text made of them alone at sizes above the other faces'.
  float displaySize = 0.0f;
  std::string displayGlyphs;
  /// Files, relative to the assets folder, whose characters must be in the atlas; a missing one
  /// adds nothing. The default is the subset fonts' character list (made from every translation
  /// table); the runtime names the tables too.
  std::vector<std::string> glyphFiles = {"fonts/charset.txt"};
  /// Extra text whose glyphs must be in the atlas (besides the glyph files and ASCII).
  std::string extraGlyphs;
  /// Font files to use instead of the search (regular, bold); empty: search.
  std::string regularPath, boldPath;
  /// "zh" draws shared Han characters with the Simplified Chinese shapes; else Japanese.
  std::string language;
  /// Without the assets' subsets, use the system's Noto Sans CJK if it is installed.
  bool systemFonts = true;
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

  /// True when the font files were found (else ImGui's built-in ASCII font is used).
  bool hasCjkFont() const;
  /// Path of the regular font file loaded.
  const std::string& fontPath() const;
  /// Atlas size in pixels and the time it took to build, ms.
  int atlasWidth() const;
  int atlasHeight() const;
  double atlasBuildMs() const;

  /// Looks for the font files again and, when better ones are there than those in use (the web
  /// page's full subsets arriving after its first frame), rebuilds the atlas from them: true
  /// then. Call between frames. Glyph lookups made before it are void; texts are looked up and
  /// measured anew each time they are drawn, so only measurements a caller kept go stale.
  bool RefreshFonts();
  /// The language texts are shown in: "zh" draws the Han characters both scripts share with
  /// the Simplified Chinese shapes, any other the Japanese ones. A change rebuilds the atlas at
  /// the start of the next frame.
  void SetLanguage(const std::string& language);

  /// Starts a frame (renderer-internal; call order NewFrame, draw hooks, Render).
  void NewFrame();
  /// Ends the frame and draws it into the current framebuffer (nothing headless).
  void Render();
  /// Ends the frame without drawing it; returns a digest of what it would draw (its vertices,
  /// indices, textures and clip rectangles): equal digests draw equal pictures.
  uint64_t EndFrame();
  /// Draws the frame ended by EndFrame into the current framebuffer (nothing headless).
  void DrawEnded();
  /// Marks the squares of a grid of `cell` pixels laid over a w x h framebuffer (rows from the
  /// top) that the frame ended by EndFrame draws into: `mask` gets one entry per square, row by
  /// row, 1 where a triangle of it (its box, inside its clip rectangle) may leave a pixel, 0
  /// where the frame leaves the framebuffer as it was.
  void DrawnCells(int cell, int w, int h, std::vector<uint8_t>& mask) const;
  /// ImGui wants the pointer or keyboard (a debug window is under the mouse / has focus).
  bool wantsPointer() const;
  bool wantsKeyboard() const;

private:
  friend class detail::ImGuiFonts;
  struct Impl;
  Impl* impl_;
};

} // namespace engine
