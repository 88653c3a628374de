#include "engine/ui/UiSystem.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugPanel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/View.h"
#include "engine/ui/internal/UiDrawContext.h"

namespace engine {
namespace {

void LayoutNode(GameObject& go) {
  if (!go.activeSelf()) return;
  if (auto* rt = go.GetComponent<RectTransform>()) rt->SyncLayout();
  if (auto* g = go.GetComponent<GridLayout>(); g && g->enabled()) g->Layout();
  for (Transform* ch : go.transform().children()) LayoutNode(ch->gameObject());
}

uint64_t g_layoutPasses = 0;

// Folds the bits of a value into a running key.
template <class T> void Mix(uint64_t& key, const T& v) {
  static_assert(sizeof(T) <= sizeof(uint64_t));
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof(T));
  key = (key ^ bits) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
}

// What a layout reads besides transforms and rects: the screen, each live canvas's size, scale
// and content rect (the top inset), and every grid's settings (public fields, set freely).
uint64_t LayoutKey(const std::vector<Canvas*>& canvases) {
  uint64_t key = 0;
  const Vec2 screen = Canvas::ScreenSize();
  Mix(key, screen.x);
  Mix(key, screen.y);
  Mix(key, canvases.size());
  for (const Canvas* c : canvases) {
    const Rect r = c->contentRect();
    Mix(key, c->scaleFactor());
    Mix(key, r.x);
    Mix(key, r.y);
    Mix(key, r.width);
    Mix(key, r.height);
  }
  for (const GridLayout* g : GridLayout::All()) {
    Mix(key, g->cellSize.x);
    Mix(key, g->cellSize.y);
    Mix(key, g->spacing.x);
    Mix(key, g->spacing.y);
    Mix(key, g->columns);
    Mix(key, g->paddingTop);
    Mix(key, g->paddingBottom);
    Mix(key, g->fitHeight);
  }
  return key;
}

bool Live(const Component& c) {
  return c.enabled() && !c.IsMarkedForDestroy();
}

// Scales the visual transform p' = p * scale + translate about a screen point (the centre of a
// pressed button or a popping view).
void ScaleAbout(float& scale, Vec2& translate, Vec2 centre, float k) {
  Vec2 c = centre * scale + translate;
  scale *= k;
  translate = translate * k + c * (1 - k);
}
void ScaleAbout(UiDrawContext& ctx, Vec2 centre, float k) {
  ScaleAbout(ctx.scale, ctx.translate, centre, k);
}

// Adds a view's show/hide slide and scale to the visual transform. Drawing and hit testing both
// go through here, so a press lands on a widget exactly where it is drawn.
void ApplyViewTransition(const View& v, const RectTransform& rt, float& scale, Vec2& translate) {
  float unit = std::fabs(rt.transform().lossyScale().y);
  Vec2 off = v.visualOffset();
  translate = translate + Vec2{off.x * unit, -off.y * unit} * scale;
  if (v.visualScale() != 1) ScaleAbout(scale, translate, rt.ScreenRect().center(), v.visualScale());
}

// Topmost hit in the subtree: later children are drawn over earlier ones, and over their parent.
// `scale` and `translate` are the visual transform of the views above (p' = p * scale +
// translate); the point is taken back through it before it meets the layout. A button's pressed
// squeeze is left out: the finger that pressed it must not slip off as it shrinks.
GameObject* RaycastNode(GameObject& go, Vec2 p, float scale, Vec2 translate) {
  if (!go.activeSelf() || go.IsMarkedForDestroy()) return nullptr;
  if (go.AnyComponent<CanvasGroup>(
          [](CanvasGroup* g) { return Live(*g) && (!g->blocksRaycasts || g->alpha() <= 0); }))
    return nullptr;
  auto* rt = go.GetComponent<RectTransform>();
  if (auto* v = go.GetComponent<View>()) {
    if (v->state() == ViewState::Hiding) return nullptr;
    if (rt) ApplyViewTransition(*v, *rt, scale, translate);
  }
  bool inside = rt && scale > 0 && rt->ContainsScreenPoint((p - translate) * (1 / scale));
  if (auto* m = go.GetComponent<RectMask>(); m && Live(*m) && !inside) return nullptr;
  auto& kids = go.transform().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (GameObject* hit = RaycastNode((*it)->gameObject(), p, scale, translate)) return hit;
  if (!inside) return nullptr;
  if (go.AnyComponent<Graphic>([](Graphic* gr) { return Live(*gr) && gr->raycastTarget; }))
    return &go;
  // A scroll view takes the presses that fall through its content (pictures, labels, gaps): a
  // finger anywhere in a list drags it.
  if (go.AnyComponent<ScrollRect>([](ScrollRect* sr) { return Live(*sr); })) return &go;
  return nullptr;
}

void DrawNode(GameObject& go, UiDrawContext ctx) {
  if (!go.activeSelf() || go.IsMarkedForDestroy()) return;
  go.AnyComponent<CanvasGroup>([&](CanvasGroup* g) {
    if (Live(*g)) ctx.alpha *= g->alpha();
    return false;
  });
  if (ctx.alpha <= 0.002f) return;
  auto* rt = go.GetComponent<RectTransform>();
  if (auto* v = go.GetComponent<View>(); v && rt)
    ApplyViewTransition(*v, *rt, ctx.scale, ctx.translate);
  if (auto* b = go.GetComponent<Button>(); b && rt) {
    float k = b->pressAmount();
    if (k > 0) {
      ScaleAbout(ctx, rt->ScreenRect().center(), LerpF(1, b->pressedScale, k));
      float d = LerpF(1, b->pressedDarken, k);
      ctx.tint = {ctx.tint.r * d, ctx.tint.g * d, ctx.tint.b * d, ctx.tint.a};
    }
    if (!b->IsInteractable() && b->isActiveAndEnabled()) {
      float d = b->disabledDim;
      ctx.tint = {ctx.tint.r * d, ctx.tint.g * d, ctx.tint.b * d, ctx.tint.a};
    }
  }
  go.AnyComponent<Graphic>([&](Graphic* gr) {
    if (Live(*gr) && rt) gr->Populate(ctx);
    return false;
  });
  bool clip = false;
  if (auto* m = go.GetComponent<RectMask>(); m && Live(*m) && rt) {
    ImVec2 q[4], a, b;
    ctx.Corners(*rt, q, a, b);
    ctx.drawList->PushClipRect(a, b, true);
    clip = true;
  }
  for (Transform* ch : go.transform().children()) DrawNode(ch->gameObject(), ctx);
  if (clip) ctx.drawList->PopClipRect();
}

} // namespace

void UiSystem::Install(FrameLoop& loop, Renderer* renderer) {
  PointerInput::SetUiPicker([](Vec2 p) { return Raycast(p); });
  loop.AddHook(FramePhase::Layout, [] { UpdateLayout(); });
  if (renderer) {
    renderer->AddOverlay(OverlayLayer::Ui, [] { Draw(); });
    renderer->AddOverlay(OverlayLayer::DebugPanel, [] { DebugPanel::Draw(); });
  }
}

void UiSystem::UpdateLayout() {
  // Laid out again only when something it reads has changed since the last pass: a transform
  // under a rect, a rect's settings, what is shown, a parent, the screen, a canvas or a grid. A
  // pass that itself moved something runs once more, so chained rects settle as they did when
  // every frame was laid out.
  static uint64_t seenChanges = 0, seenKey = 0;
  static bool laidOut = false;
  const auto& canvases = Canvas::ActiveCanvases();
  const uint64_t key = LayoutKey(canvases);
  const uint64_t changes = Transform::LayoutChangeCount();
  if (laidOut && changes == seenChanges && key == seenKey) return;
  for (Canvas* c : canvases) {
    c->UpdateCanvasTransform();
    LayoutNode(c->gameObject());
  }
  seenChanges = changes;
  seenKey = key;
  laidOut = true;
  ++g_layoutPasses;
}

uint64_t UiSystem::LayoutPassCount() {
  return g_layoutPasses;
}

GameObject* UiSystem::Raycast(Vec2 screenPx) {
  UpdateLayout();
  const auto& canvases = Canvas::ActiveCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (GameObject* hit = RaycastNode((*it)->gameObject(), screenPx, 1, {})) return hit;
  return nullptr;
}

void UiSystem::Draw() {
  // Painted under every ImGui window (the debug panel) and above the 3D scene.
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  UpdateLayout();
  UiDrawContext ctx;
  ctx.drawList = dl;
  // ImGui may lay out in points while the screen is counted in pixels.
  float displayW = ImGui::GetIO().DisplaySize.x;
  ctx.toImGui = displayW > 0 ? displayW / static_cast<float>(Screen::width()) : 1.0f;
  for (Canvas* c : Canvas::ActiveCanvases()) DrawNode(c->gameObject(), ctx);
}

void UiSystem::SetTopInset(float px) {
  Canvas::SetTopInsetPx(px);
}

float UiSystem::TopInset() {
  return Canvas::TopInsetPx();
}

void UiSystem::SetSafeArea(float topPx, float bottomPx) {
  Canvas::SetSafeAreaPx(topPx, bottomPx);
}

float UiSystem::SafeAreaTop() {
  return Canvas::SafeTopPx();
}

float UiSystem::SafeAreaBottom() {
  return Canvas::SafeBottomPx();
}

} // namespace engine
