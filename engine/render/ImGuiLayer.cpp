#include "engine/render/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/AssetFile.h"
#include "engine/platform/Screen.h"
#include "engine/render/AssetPaths.h"
#include "engine/render/FontFile.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/internal/ImGuiFonts.h"

namespace engine {

namespace {

ImGuiLayer* gCurrent = nullptr; // follows the layers' lifetimes: no reset step
// What the large digits face holds: counts, coin amounts, multipliers.
constexpr const char* kDigitGlyphs = "0123456789+-x×,.:/% ";

// Whether `font` itself (not its fallback) holds every character of `text`.
bool HasEveryGlyph(ImFont* font, std::string_view text) {
  const char* end = text.data() + text.size();
  for (const char* p = text.data(); p < end;) {
    unsigned int c = 0;
    const int n = ImTextCharFromUtf8(&c, p, end);
    if (n <= 0) return false;
    p += n;
    if (c != ' ' && !font->FindGlyphNoFallback(static_cast<ImWchar>(c))) return false;
  }
  return true;
}

// A face file plus the face index inside a collection (.ttc).
struct FaceFile {
  std::string path;
  int index = 0;
};

struct FontFiles {
  FaceFile primary, merged; // merged: the other script's glyphs, added where primary has none
};

// The shipped subset of one script and weight (tools/make_font.mjs writes them); the files are
// named, not searched for, since the package and the web's preloaded files cannot be listed.
std::string ShippedFont(const char* script, const char* weight) {
  return AssetPaths::Resolve(std::string("fonts/NotoSansCJK") + script + "-" + weight +
                             ".subset.otf");
}

using FaceCheck = std::function<bool(const FaceFile&)>;

// The shipped subsets first (assets/fonts/NotoSansCJK{jp,sc}-{Regular,Bold}.subset.otf), then
// Debian's full collection, whose face 0 is Japanese and face 2 Simplified Chinese. A file that
// `usable` refuses (missing, empty or damaged) is passed over for the next.
FontFiles FindFonts(FontWeight w, bool chineseFirst, bool systemFonts, const FaceCheck& usable) {
  const char* weight = w == FontWeight::Bold ? "Bold" : "Regular";
  FaceFile jp, sc;
  if (FaceFile f{ShippedFont("jp", weight)}; usable(f)) jp = f;
  if (FaceFile f{ShippedFont("sc", weight)}; usable(f)) sc = f;
  if (jp.path.empty() && sc.path.empty() && systemFonts) {
    std::string ttc = std::string("/usr/share/fonts/opentype/noto/NotoSansCJK-") + weight + ".ttc";
    if (AssetFileExists(ttc)) {
      if (FaceFile f{ttc, 0}; usable(f)) jp = f;
      if (FaceFile f{ttc, 2}; usable(f)) sc = f;
    }
  }
  // The web page's first frame: the subsets are still on their way, and their Latin glyphs
  // (cut from the Japanese subset, same advances) stand in until RefreshFonts finds them, with
  // the title screen's Japanese and Chinese characters where the page brought that cut first.
  if (jp.path.empty() && sc.path.empty()) {
    const std::string cut = std::string("fonts/NotoSansCJKjp-") + weight;
    FontFiles first;
    if (FaceFile f{AssetPaths::Resolve(cut + ".latin.otf")}; usable(f)) first.primary = f;
    if (FaceFile f{AssetPaths::Resolve(cut + ".title.otf")}; usable(f)) first.merged = f;
    if (first.primary.path.empty()) std::swap(first.primary, first.merged);
    return first;
  }
  FontFiles f;
  f.primary = chineseFirst && !sc.path.empty() ? sc : jp;
  f.merged = chineseFirst && !sc.path.empty() ? jp : sc;
  if (f.primary.path.empty()) std::swap(f.primary, f.merged);
  return f;
}

// Every character the game can show: the text files the caller names (the font's own charset
// list, the translation tables), ASCII, and the caller's extra text.
void CollectGlyphs(ImFontGlyphRangesBuilder& b, const FontConfig& config) {
  for (const std::string& file : config.glyphFiles)
    if (std::optional<std::string> text = ReadAssetFile(AssetPaths::Resolve(file)))
      b.AddText(text->c_str());
  static const ImWchar ascii[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0x3000,
                                  0x303F, 0xFF01, 0xFF5E, 0};
  b.AddRanges(ascii);
  b.AddText(config.extraGlyphs.c_str());
  b.AddText("?0123456789+-×x:/%");
}

} // namespace

struct ImGuiLayer::Impl {
  GraphicsDevice* device = nullptr;
  ImGuiContext* ctx = nullptr;
  bool gl = false;
  bool cjk = false;
  bool builtinOnly = false;     // the atlas refused the font files: ImGui's own font only
  bool languageChanged = false; // SetLanguage asked for the other script's shapes
  std::string fontPath;
  ImVector<ImWchar> ranges;
  std::vector<std::pair<float, ImFont*>> fonts[2];
  ImFont* digits = nullptr;
  float digitsSize = 0;
  ImFont* display = nullptr;
  ImVector<ImWchar> displayRanges;
  ImVector<ImWchar> digitRanges;
  double atlasMs = 0;
  bool inFrame = false;
  FontConfig config;
  std::string boldPath; // the bold face in use, which RefreshFonts compares too
  // Each font file's bytes, read once through the engine's file interface. The atlas keeps
  // pointers into them (it does not own them), so they live as long as the layer.
  std::map<std::string, std::optional<std::string>> fontBytes;
  // Faces checked already, by path and face index: true when whole. A damaged one is logged once.
  std::map<std::pair<std::string, int>, bool> faceChecked;

  std::string* FontBytes(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = fontBytes.find(path);
    if (it == fontBytes.end()) {
      // A file not there yet is not remembered as missing: the web page brings the fonts after
      // its first frame, and RefreshFonts looks again.
      std::optional<std::string> bytes = ReadAssetFile(path);
      if (!bytes) return nullptr;
      it = fontBytes.emplace(path, std::move(bytes)).first;
    }
    return it->second && !it->second->empty() ? &*it->second : nullptr;
  }

  // The bytes of a face the rasteriser can read safely, or nullptr (missing, empty, damaged).
  std::string* FaceBytes(const FaceFile& face) {
    std::string* bytes = FontBytes(face.path);
    if (!bytes) return nullptr;
    auto [it, fresh] = faceChecked.emplace(std::pair(face.path, face.index), false);
    if (fresh) {
      const std::optional<std::string> problem = FontFile::Problem(*bytes, face.index);
      it->second = !problem;
      if (problem)
        Log::Error("font " + face.path + " (face " + std::to_string(face.index) +
                   ") is damaged: " + *problem + "; using the next font");
    }
    return it->second ? bytes : nullptr;
  }

  FaceCheck Usable() {
    return [this](const FaceFile& f) { return FaceBytes(f) != nullptr; };
  }

  static ImFont* AddFromMemory(std::string& bytes, const FaceFile& face, float px, ImFontConfig fc,
                               const ImWchar* glyphs) {
    fc.FontNo = face.index;
    fc.FontDataOwnedByAtlas = false;
    // The name the debug windows show, as ImGui gives a font read from a file.
    const size_t slash = face.path.find_last_of('/');
    std::snprintf(fc.Name, sizeof fc.Name, "%s, %.0fpx",
                  face.path.c_str() + (slash == std::string::npos ? 0 : slash + 1), px);
    return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(bytes.data(), static_cast<int>(bytes.size()),
                                                      px, &fc, glyphs);
  }

  ImFont* AddFace(const FontFiles& files, float px, const ImWchar* glyphs) {
    std::string* primary = FaceBytes(files.primary);
    if (!primary) return nullptr;
    ImFontConfig fc;
    // Large CJK glyphs need no horizontal oversampling; it would triple the atlas.
    fc.OversampleH = 1;
    fc.OversampleV = 1;
    fc.PixelSnapH = true;
    ImFont* font = AddFromMemory(*primary, files.primary, px, fc, glyphs);
    if (std::string* merged = FaceBytes(files.merged); font && merged) {
      fc.MergeMode = true;
      AddFromMemory(*merged, files.merged, px, fc, glyphs);
    }
    return font;
  }

  // The files of one weight: the configuration's own file where it is usable, else the search.
  FontFiles ChooseFonts(const FontConfig& cfg, FontWeight weight) {
    if (builtinOnly) return {};
    const std::string& given = weight == FontWeight::Bold ? cfg.boldPath : cfg.regularPath;
    if (!given.empty() && FaceBytes({given, 0})) return {{given, 0}, {}};
    return FindFonts(weight, cfg.language == "zh", cfg.systemFonts, Usable());
  }

  void AddFonts(const FontConfig& cfg, float sizeScale) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->Clear();
    cjk = false;
    fonts[0].clear();
    fonts[1].clear();
    digits = nullptr;
    display = nullptr;
    FontFiles bold;
    for (int w = 0; w < 2; ++w) {
      const FontFiles files = ChooseFonts(cfg, w ? FontWeight::Bold : FontWeight::Regular);
      if (w == 0) fontPath = files.primary.path;
      if (w == 1) bold = files, boldPath = files.primary.path;
      for (float size : w ? cfg.boldSizes : cfg.regularSizes) {
        float px = std::floor(size * sizeScale);
        ImFont* font = AddFace(files, px, ranges.Data);
        if (!font) {
          ImFontConfig fc;
          fc.SizePixels = px;
          font = atlas->AddFontDefault(&fc);
        } else {
          cjk = true;
        }
        fonts[w].push_back({size, font});
      }
    }
    if (cfg.digitsSize > 0 && !builtinOnly) {
      digitsSize = cfg.digitsSize;
      digits = AddFace(bold, std::floor(cfg.digitsSize * sizeScale), digitRanges.Data);
    }
    if (cfg.displaySize > 0 && !displayRanges.empty())
      display = AddFace(bold, std::floor(cfg.displaySize * sizeScale), displayRanges.Data);
  }

  /// Builds the atlas from the fonts found now, shrinking the sizes until it fits.
  void BuildAtlas() {
    ImGuiIO& io = ImGui::GetIO();
    auto t0 = std::chrono::steady_clock::now();
    io.Fonts->TexDesiredWidth = 2048;
    // GLES 3.0 guarantees 2048² textures only: shrink the sizes until the atlas fits.
    float scale = 1.0f;
    cjk = false;
    for (int attempt = 0; attempt < 6; ++attempt) {
      AddFonts(config, scale);
      if (!io.Fonts->Build()) {
        // Every face passed its checks, yet the rasteriser refused one: keep the game readable
        // with the built-in font rather than start with no atlas.
        Log::Error("font atlas could not be built; using the built-in font");
        builtinOnly = true;
        AddFonts(config, scale);
        io.Fonts->Build();
      }
      if (io.Fonts->TexWidth <= 2048 && io.Fonts->TexHeight <= 2048) break;
      Log::Warning("font atlas " + std::to_string(io.Fonts->TexWidth) + "x" +
                   std::to_string(io.Fonts->TexHeight) + " exceeds 2048, shrinking the font sizes");
      scale *= 0.85f;
    }
    atlasMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!cjk) Log::Warning("no CJK font found; texts outside ASCII will not show");
    ImFont* probe = fonts[0].empty() ? nullptr : fonts[0].front().second;
    Log::Info("font atlas " + std::to_string(io.Fonts->TexWidth) + "x" +
              std::to_string(io.Fonts->TexHeight) + ", " +
              std::to_string(probe ? probe->Glyphs.Size : 0) + " glyphs per font, scale " +
              std::to_string(scale) + ", " + std::to_string(static_cast<int>(atlasMs)) +
              " ms from " + fontPath);
  }

  /// The texture ImGui draws from, for the atlas just built (headless: the pixels only).
  void UploadAtlas() {
    ImGuiIO& io = ImGui::GetIO();
    if (gl) {
      ImGui_ImplOpenGL3_DestroyFontsTexture();
      ImGui_ImplOpenGL3_CreateFontsTexture();
    } else {
      int w = 0, h = 0;
      unsigned char* px = nullptr;
      io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
      io.Fonts->SetTexID(nullptr);
    }
  }
};

namespace {
// Never reset, like the device's context serials: sprites compare it to find textures of a
// context that is gone.
uint64_t g_generation = 0;
} // namespace

uint64_t ImGuiLayer::Generation() {
  return g_generation;
}

ImGuiLayer::ImGuiLayer(GraphicsDevice& device, FontConfig config) : impl_(new Impl) {
  ++g_generation;
  impl_->device = &device;
  IMGUI_CHECKVERSION();
  impl_->ctx = ImGui::CreateContext();
  ImGui::SetCurrentContext(impl_->ctx);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr; // no imgui.ini in whatever folder the game was started from
  io.LogFilename = nullptr;
  io.DisplaySize =
      ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  ImGui::StyleColorsDark();
  ImGui::GetStyle().ScaleAllSizes(device.dpiScale());

  ImFontGlyphRangesBuilder builder;
  CollectGlyphs(builder, config);
  builder.BuildRanges(&impl_->ranges);
  ImFontGlyphRangesBuilder digitBuilder;
  digitBuilder.AddText(kDigitGlyphs);
  digitBuilder.BuildRanges(&impl_->digitRanges);
  if (!config.displayGlyphs.empty()) {
    ImFontGlyphRangesBuilder displayBuilder;
    displayBuilder.AddText(config.displayGlyphs.c_str());
    displayBuilder.BuildRanges(&impl_->displayRanges);
  }

  impl_->config = std::move(config);
  impl_->BuildAtlas();
  io.FontDefault = detail::ImGuiFonts::Get(*this, FontWeight::Regular, 48);

  if (device.hasGL()) {
    ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(device.nativeWindow()),
                                 device.nativeContext());
    ImGui_ImplOpenGL3_Init("#version 300 es");
    ImGui_ImplOpenGL3_CreateDeviceObjects(); // the font texture too: 3D labels sample it
    impl_->gl = true;
    ImGuiContext* ctx = impl_->ctx;
    device.SetRawEventSink([ctx](const void* ev) {
      ImGui::SetCurrentContext(ctx);
      ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(ev));
    });
  } else {
    impl_->UploadAtlas();
  }
  gCurrent = this;
}

bool ImGuiLayer::RefreshFonts() {
  if (impl_->builtinOnly) return false;
  const FontFiles regular = impl_->ChooseFonts(impl_->config, FontWeight::Regular);
  const FontFiles bold = impl_->ChooseFonts(impl_->config, FontWeight::Bold);
  if (regular.primary.path == impl_->fontPath && bold.primary.path == impl_->boldPath) return false;
  // Between frames only: a frame's draw lists point at the atlas's glyphs. Every user of the
  // fonts (UI texts, 3D labels, measurements) looks them up again each time it draws.
  ImGui::SetCurrentContext(impl_->ctx);
  if (impl_->inFrame) return false;
  impl_->BuildAtlas();
  ImGui::GetIO().FontDefault = detail::ImGuiFonts::Get(*this, FontWeight::Regular, 48);
  impl_->UploadAtlas();
  return true;
}

ImGuiLayer::~ImGuiLayer() {
  if (gCurrent == this) gCurrent = nullptr;
  ImGui::SetCurrentContext(impl_->ctx);
  if (impl_->inFrame) ImGui::EndFrame();
  if (impl_->gl) {
    impl_->device->SetRawEventSink(nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext(impl_->ctx);
  delete impl_;
}

ImGuiLayer* ImGuiLayer::Current() {
  return gCurrent;
}

namespace detail {

ImFont* ImGuiFonts::Get(const ImGuiLayer& layer, FontWeight weight, float pixelSize,
                        std::string_view text) {
  const ImGuiLayer::Impl* impl = layer.impl_;
  const auto& list = impl->fonts[weight == FontWeight::Bold ? 1 : 0];
  if ((impl->digits || impl->display) && !text.empty()) {
    float largest = 0;
    for (const auto& l : impl->fonts)
      for (const auto& f : l) largest = std::max(largest, f.first);
    if (impl->display && pixelSize > largest && HasEveryGlyph(impl->display, text))
      return impl->display;
    // Byte-wise test: the UTF-8 bytes of × are themselves in the set and pair up with no other
    // character's.
    bool onlyDigits = text.find_first_not_of(kDigitGlyphs) == std::string_view::npos;
    if (impl->digits && onlyDigits && pixelSize > largest) return impl->digits;
  }
  if (list.empty())
    return ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
  const std::pair<float, ImFont*>* best = nullptr;
  for (const auto& f : list)
    if (f.first >= pixelSize && (!best || f.first < best->first)) best = &f;
  if (best) return best->second;
  return Largest(layer, weight);
}

ImFont* ImGuiFonts::Largest(const ImGuiLayer& layer, FontWeight weight) {
  const auto& list = layer.impl_->fonts[weight == FontWeight::Bold ? 1 : 0];
  const std::pair<float, ImFont*>* best = nullptr;
  for (const auto& f : list)
    if (!best || f.first > best->first) best = &f;
  return best ? best->second : nullptr;
}

Vec2 ImGuiFonts::CalcTextSize(ImFont* font, float pixelSize, std::string_view text) {
  if (!font) return {};
  ImVec2 s = font->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
  return {s.x, s.y};
}

unsigned ImGuiFonts::AtlasTexture(const ImGuiLayer& layer) {
  return layer.impl_->gl
             ? static_cast<unsigned>(reinterpret_cast<intptr_t>(ImGui::GetIO().Fonts->TexID))
             : 0u;
}

} // namespace detail

bool ImGuiLayer::hasCjkFont() const {
  return impl_->cjk;
}
const std::string& ImGuiLayer::fontPath() const {
  return impl_->fontPath;
}
int ImGuiLayer::atlasWidth() const {
  return ImGui::GetIO().Fonts->TexWidth;
}
int ImGuiLayer::atlasHeight() const {
  return ImGui::GetIO().Fonts->TexHeight;
}
double ImGuiLayer::atlasBuildMs() const {
  return impl_->atlasMs;
}

void ImGuiLayer::SetLanguage(const std::string& language) {
  if (impl_->config.language == language) return;
  impl_->config.language = language;
  impl_->languageChanged = true;
}

void ImGuiLayer::NewFrame() {
  ImGui::SetCurrentContext(impl_->ctx);
  if (impl_->languageChanged && !impl_->inFrame) {
    impl_->languageChanged = false;
    RefreshFonts(); // rebuilds only where the primary face changes (Japanese to Chinese)
  }
  ImGuiIO& io = ImGui::GetIO();
  if (impl_->gl) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Work in drawable pixels, like the rest of the engine (the backend uses window points).
    ImVec2 fb = io.DisplayFramebufferScale;
    if (fb.x > 0 && fb.y > 0 && (fb.x != 1 || fb.y != 1)) {
      io.MousePos = ImVec2(io.MousePos.x * fb.x, io.MousePos.y * fb.y);
      io.DisplayFramebufferScale = ImVec2(1, 1);
    }
  }
  io.DisplaySize =
      ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Headless there is no clock of the backend's; a browser's clock is coarse enough (100 us)
  // to read the same for two frames run back to back, and ImGui needs a positive step.
  if (!impl_->gl || io.DeltaTime <= 0.0f) io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  impl_->inFrame = true;
}

void ImGuiLayer::Render() {
  ImGui::SetCurrentContext(impl_->ctx);
  if (!impl_->inFrame) return;
  impl_->inFrame = false;
  ImGui::Render();
  if (impl_->gl) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

namespace {
// FNV-1a over raw bytes.
void Mix(uint64_t& h, const void* data, size_t n) {
  const auto* b = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}
} // namespace

uint64_t ImGuiLayer::EndFrame() {
  ImGui::SetCurrentContext(impl_->ctx);
  if (!impl_->inFrame) return 0;
  impl_->inFrame = false;
  ImGui::Render();
  const ImDrawData* d = ImGui::GetDrawData();
  uint64_t h = 1469598103934665603ull;
  if (!d) return h;
  Mix(h, &d->DisplaySize, sizeof d->DisplaySize);
  Mix(h, &d->FramebufferScale, sizeof d->FramebufferScale);
  for (int i = 0; i < d->CmdListsCount; ++i) {
    const ImDrawList* l = d->CmdLists[i];
    Mix(h, l->VtxBuffer.Data, size_t(l->VtxBuffer.Size) * sizeof(ImDrawVert));
    Mix(h, l->IdxBuffer.Data, size_t(l->IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& c : l->CmdBuffer) {
      Mix(h, &c.ClipRect, sizeof c.ClipRect);
      Mix(h, &c.TextureId, sizeof c.TextureId);
      Mix(h, &c.VtxOffset, sizeof c.VtxOffset);
      Mix(h, &c.IdxOffset, sizeof c.IdxOffset);
      Mix(h, &c.ElemCount, sizeof c.ElemCount);
      const bool callback = c.UserCallback != nullptr;
      Mix(h, &callback, sizeof callback);
    }
  }
  return h;
}

void ImGuiLayer::DrawEnded() {
  ImGui::SetCurrentContext(impl_->ctx);
  if (impl_->gl && ImGui::GetDrawData()) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiLayer::DrawnCells(int cell, int w, int h, std::vector<uint8_t>& mask) const {
  ImGui::SetCurrentContext(impl_->ctx);
  cell = std::max(1, cell);
  const int cols = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;
  mask.assign(size_t(std::max(0, cols * rows)), 0);
  const ImDrawData* d = ImGui::GetDrawData();
  if (!d || cols <= 0 || rows <= 0) return;
  const ImVec2 origin = d->DisplayPos, scale = d->FramebufferScale;
  // Marks the cells under the pixel box [x0, x1) x [y0, y1).
  auto mark = [&](float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    const int c0 = std::max(0, int(std::floor(x0)) / cell);
    const int r0 = std::max(0, int(std::floor(y0)) / cell);
    const int c1 = std::min(cols - 1, int(std::ceil(x1) - 1) / cell);
    const int r1 = std::min(rows - 1, int(std::ceil(y1) - 1) / cell);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) mask[size_t(r * cols + c)] = 1;
  };
  for (int i = 0; i < d->CmdListsCount; ++i) {
    const ImDrawList* l = d->CmdLists[i];
    for (const ImDrawCmd& c : l->CmdBuffer) {
      if (c.UserCallback) {
        // A callback may draw anything; resetting the render state draws nothing.
        if (c.UserCallback != ImDrawCallback_ResetRenderState) mark(0, 0, float(w), float(h));
        continue;
      }
      const float cx0 = std::max(0.0f, (c.ClipRect.x - origin.x) * scale.x);
      const float cy0 = std::max(0.0f, (c.ClipRect.y - origin.y) * scale.y);
      const float cx1 = std::min(float(w), (c.ClipRect.z - origin.x) * scale.x);
      const float cy1 = std::min(float(h), (c.ClipRect.w - origin.y) * scale.y);
      if (cx1 <= cx0 || cy1 <= cy0) continue;
      const ImDrawIdx* idx = l->IdxBuffer.Data + c.IdxOffset;
      const ImDrawVert* vtx = l->VtxBuffer.Data + c.VtxOffset;
      for (unsigned t = 0; t + 2 < c.ElemCount; t += 3) {
        const ImDrawVert& a = vtx[idx[t]];
        const ImDrawVert& b = vtx[idx[t + 1]];
        const ImDrawVert& e = vtx[idx[t + 2]];
        constexpr ImU32 kAlpha = ImU32(0xFF) << IM_COL32_A_SHIFT;
        if (((a.col | b.col | e.col) & kAlpha) == 0) continue; // the edge of a soft fringe
        const float x0 = (std::min({a.pos.x, b.pos.x, e.pos.x}) - origin.x) * scale.x;
        const float y0 = (std::min({a.pos.y, b.pos.y, e.pos.y}) - origin.y) * scale.y;
        const float x1 = (std::max({a.pos.x, b.pos.x, e.pos.x}) - origin.x) * scale.x;
        const float y1 = (std::max({a.pos.y, b.pos.y, e.pos.y}) - origin.y) * scale.y;
        mark(std::max(x0, cx0), std::max(y0, cy0), std::min(x1, cx1), std::min(y1, cy1));
      }
    }
  }
}

bool ImGuiLayer::wantsPointer() const {
  return ImGui::GetIO().WantCaptureMouse;
}
bool ImGuiLayer::wantsKeyboard() const {
  return ImGui::GetIO().WantCaptureKeyboard;
}

} // namespace engine
