#pragma once
// Engine-internal: the fonts of the ImGui layer, for engine code that draws
// with ImGui itself (the UI toolkit, 3D labels) and for the layer's tests.

#include <imgui.h>

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/ImGuiLayer.h"

namespace engine::detail {

/// Font sizes are ImGui's: the line height in pixels (see FontConfig).
class ImGuiFonts {
public:
  /// The loaded font of that weight whose size is closest to `pixelSize` from above (the largest
  /// if none is big enough). When `text` is given, consists only of digits and signs and is
  /// larger than every full font, the large digits face is returned. Never null once the layer
  /// is constructed (falls back to ImGui's default font).
  static ImFont* Get(const ImGuiLayer& layer, FontWeight weight, float pixelSize,
                     std::string_view text = {});
  /// The largest font of that weight (3D labels draw from it).
  static ImFont* Largest(const ImGuiLayer& layer, FontWeight weight);
  /// Size in pixels of `text` drawn with `font` at `pixelSize` (multi-line aware).
  static Vec2 CalcTextSize(ImFont* font, float pixelSize, std::string_view text);
  /// The GL texture of the font atlas (0 headless: the atlas was built on the CPU only).
  static unsigned AtlasTexture(const ImGuiLayer& layer);
};

} // namespace engine::detail
