/*
 * Turns anchors, pivot, size delta and anchored position into an element's rectangle and writes
 * the resulting x and y into its Transform. Sizes are not stored: rect() derives them from the
 * parent's on each call, which can recurse up the hierarchy. The last position written and the
 * anchor point it was measured from are remembered, so that SyncLayout can recognise a move made
 * by other code and keep it. Setters write the transform at once, while world and screen queries
 * first sync the whole chain of ancestors.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform::RectTransform() {
  Transform::NoteStructureChange(); // a new element to place
}

void RectTransform::NoteIfReshaped(const Shape& before) const {
  // A move alone is seen through the transform; a new size, anchor or pivot also places the
  // children differently.
  const Shape now = shape();
  if (now.anchorMin != before.anchorMin || now.anchorMax != before.anchorMax ||
      now.pivot != before.pivot || now.sizeDelta != before.sizeDelta)
    Transform::NoteStructureChange();
}

RectTransform& GetRectTransform(GameObject& go) {
  if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
  return *go.AddComponent<RectTransform>();
}

namespace {
// Looks at the direct parent only; a plain Transform in between cuts the element off from
// rectangles higher up, and the screen size is used instead.
RectTransform* ParentRect(const RectTransform& rt) {
  Transform* p = rt.transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}
} // namespace

// A canvas needs no RectTransform of its own to be a parent: its rect is its size.
Vec2 RectTransform::ParentSize() const {
  Transform* p = transform().parent();
  if (p)
    if (auto* c = p->gameObject().GetComponent<Canvas>()) return c->contentRect().size();
  if (RectTransform* r = ParentRect(*this)) return r->rect().size();
  return Canvas::ScreenSize();
}

Vec2 RectTransform::ParentRectMin() const {
  Transform* p = transform().parent();
  if (p)
    if (auto* c = p->gameObject().GetComponent<Canvas>()) return c->contentRect().min();
  if (RectTransform* r = ParentRect(*this)) return r->rect().min();
  // The fallback parent is a screen-sized rectangle centred on the origin, matching the size
  // ParentSize returns in this case.
  return Canvas::ScreenSize() * -0.5f;
}

Vec2 RectTransform::AnchorReference(Vec2 ps, Vec2 pmin) const {
  return {pmin.x + ps.x * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
          pmin.y + ps.y * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

Rect RectTransform::rect() const {
  if (const Canvas* c = GetComponent<Canvas>()) {
    // A canvas ignores its own anchors and pivot here; its children are measured against
    // contentRect() instead.
    Vec2 s = c->size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  }
  Vec2 ps = ParentSize();
  Vec2 size{ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  // The local origin sits at the pivot: a width of 380 with pivot 0.5 runs from -190 to 190.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Although const, this can move the transform. Say the layout wrote x = 100 from reference 80 and
// a tween then moved it to 130: the anchored x becomes 50, and if the reference is now 90, Write
// puts the element at 140. Before the first write, a non-zero transform position is adopted the
// same way unless an anchored position was already set.
void RectTransform::SyncLayout() const {
  if (GetComponent<Canvas>()) return; // the canvas places itself
  Vec3 lp = transform().localPosition();
  Vec2 cur{lp.x, lp.y};
  Vec2 ref = AnchorReference(ParentSize(), ParentRectMin());
  // Someone moved the transform since the layout wrote it (a tween, game code): keep that
  // position as the new anchored position, measured from where the anchor point was then.
  if (written_ && cur != lastWritten_)
    anchored_ = cur - lastReference_;
  else if (!written_ && !anchoredSet_ && cur != Vec2{})
    anchored_ = cur - ref;
  Write(anchored_);
  lastReference_ = ref;
}

void RectTransform::Write(Vec2 anchored) const {
  // From now on a move of this transform by anyone else (a tween, a scroll) asks for a layout.
  transform().SetLayoutTracked(true);
  Vec2 ref = AnchorReference(ParentSize(), ParentRectMin());
  Vec2 target = ref + anchored;
  Vec3 lp = transform().localPosition();
  if (lp.x != target.x || lp.y != target.y)
    transform().SetLocalPosition({target.x, target.y, lp.z});
  // Must match what the transform now holds, or the next SyncLayout would take the layout's own
  // write for an outside move.
  lastWritten_ = target;
  lastReference_ = ref;
  written_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
  SyncLayout();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  const Shape before = shape();
  SyncLayout();
  anchored_ = p;
  anchoredSet_ = true;
  Write(anchored_);
  NoteIfReshaped(before);
}

void RectTransform::SetAnchorMin(Vec2 a) {
  SetAnchors(a, anchorMax_);
}
void RectTransform::SetAnchorMax(Vec2 a) {
  SetAnchors(anchorMin_, a);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  const Shape before = shape();
  // Picks up an outside move while the old reference still applies; otherwise Write would
  // overwrite it. The anchored offset is kept, so the element itself moves with its anchors.
  SyncLayout();
  anchorMin_ = min;
  anchorMax_ = max;
  anchoredSet_ = true;
  Write(anchored_);
  NoteIfReshaped(before);
}

void RectTransform::SetPivot(Vec2 p) {
  const Shape before = shape();
  SyncLayout();
  pivot_ = p;
  anchoredSet_ = true;
  Write(anchored_);
  NoteIfReshaped(before);
}

void RectTransform::SetSizeDelta(Vec2 s) {
  const Shape before = shape();
  SyncLayout();
  sizeDelta_ = s;
  Write(anchored_);
  NoteIfReshaped(before);
}

// Uses the anchor as pivot too, and with both anchors equal the size delta is the full size.
// Anchor (0, 1) with position (10, -20) puts the top-left corner 10 right of and 20 below the
// parent's. No sync is needed, as the old position is discarded.
void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  const Shape before = shape();
  anchorMin_ = anchorMax_ = anchor;
  pivot_ = anchor;
  sizeDelta_ = size;
  anchored_ = position;
  anchoredSet_ = true;
  Write(anchored_);
  NoteIfReshaped(before);
}

// The arguments are insets from the parent's edges. Left 10 and right 30 give offsets 10 and -30,
// so the size delta is -40 wide and the anchored x is 10 - 40 * 0.5 = -10.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  pivot_ = {0.5f, 0.5f};
  anchoredSet_ = true;
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

Vec2 RectTransform::offsetMin() const {
  Vec2 a = anchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
  Vec2 a = anchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  const Shape before = shape();
  // Read before the size delta changes, since the opposite corner has to stay where it is.
  Vec2 max = offsetMax();
  sizeDelta_ = max - v;
  anchored_ = {v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y};
  anchoredSet_ = true;
  Write(anchored_);
  NoteIfReshaped(before);
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Shape before = shape();
  Vec2 min = offsetMin();
  sizeDelta_ = v - min;
  anchored_ = {min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y};
  anchoredSet_ = true;
  Write(anchored_);
  NoteIfReshaped(before);
}

namespace {
// Lays out the rectangles from the root down to `t` (recursion instead of a list: hit tests run
// per pointer event and must not allocate).
void SyncDown(const Transform* t) {
  if (!t) return;
  SyncDown(t->parent());
  if (auto* r = t->gameObject().GetComponent<RectTransform>()) r->SyncLayout();
}

// World-space queries need every ancestor placed for the current screen, not only this one.
void SyncChain(const RectTransform& rt) {
  for (Transform* t = &rt.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) c->UpdateCanvasTransform();
  SyncDown(&rt.transform());
}
} // namespace

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  SyncChain(*this);
  Rect r = rect();
  const Transform& t = transform();
  out[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
  out[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
  out[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
  out[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

// The axis-aligned box around the four corners, so for a rotated element it is larger than the
// element; ContainsScreenPoint tests in local space and stays exact.
Rect RectTransform::ScreenRect() const {
  Vec3 c[4];
  GetWorldCorners(c);
  Vec2 lo = Canvas::WorldToScreen(c[0]), hi = lo;
  for (int i = 1; i < 4; ++i) {
    Vec2 p = Canvas::WorldToScreen(c[i]);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::ScreenPointToLocalPoint(Vec2 screenPx) const {
  SyncChain(*this);
  Vec3 l = transform().InverseTransformPoint(Canvas::ScreenToWorld(screenPx));
  return {l.x, l.y};
}

Vec2 RectTransform::LocalPointToScreenPoint(Vec2 local) const {
  SyncChain(*this);
  return Canvas::WorldToScreen(transform().TransformPoint({local.x, local.y, 0}));
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPx) const {
  return rect().Contains(ScreenPointToLocalPoint(screenPx));
}

Canvas* RectTransform::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

} // namespace engine
