/*
 * Shows a long list or grid with few objects by turning the scroll offset into a range of indexes.
 * When ScrollRect applies an offset, OnScrolled runs UpdateItems, which recycles items outside the
 * range and asks the builder for the missing ones. The builder takes objects from NewListViewItem,
 * which prefers a pooled one to a new one. Recycled objects go inactive into a pool keyed by
 * template name, and leave it when handed out again.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Remembers which template an item object came from, so it returns to the right pool.
class ListItemTag final : public Component {
public:
  explicit ListItemTag(std::string n) : templateName(std::move(n)) {}
  std::string templateName;
};
} // namespace

RectTransform& ScrollList::EnsureContent() {
  // Content assigned by the caller is kept with its own anchors.
  if (RectTransform* c = content.get()) return *c;
  GameObject* go = gameObject().scene().CreateGameObject("Content", &transform());
  RectTransform& c = GetRectTransform(*go);
  // Spans the viewport's width and hangs from its top edge, so only the height needs setting and
  // it grows downwards.
  c.SetAnchors({0, 1}, {1, 1});
  c.SetPivot({0, 1});
  c.SetSizeDelta({0, 0});
  c.SetAnchoredPosition({0, 0});
  content = &c;
  return c;
}

void ScrollList::AddItemTemplate(std::string name, Scene::TemplateFactory factory) {
  templates_[std::move(name)] = std::move(factory);
}

// A missing height comes from the first measured item, or is 100 until there is one. A missing
// width is not measured but is a column's share of the viewport: 640 wide, 3 columns and spacing
// 20 give (640 - 40) / 3 = 200.
Vec2 ScrollList::ItemSize() const {
  Vec2 s = itemSize;
  if (s.y <= 0) s.y = measured_.y > 0 ? measured_.y : 100;
  if (s.x <= 0) {
    int cols = std::max(1, columns);
    s.x = (ViewportSize().x - spacing.x * (cols - 1)) / cols;
  }
  return s;
}

Vec2 ScrollList::ContentSize() const {
  int cols = std::max(1, columns);
  // Rounds up so that a part-filled last row counts: 7 items in 3 columns give (7 + 2) / 3 = 3
  // rows.
  int rows = (count_ + cols - 1) / cols;
  Vec2 item = ItemSize();
  float h = paddingTop + paddingBottom + rows * item.y + std::max(0, rows - 1) * spacing.y;
  return {ViewportSize().x, h};
}

GameObject* ScrollList::NewListViewItem(std::string_view templateName) {
  std::string name(templateName);
  RectTransform& c = EnsureContent();
  auto& pool = pool_[name];
  // Objects can be destroyed while pooled; those entries are dropped until a live one turns up. A
  // reused object still has its former contents, so the builder must fill in everything that
  // varies by index.
  while (!pool.empty()) {
    Ref<GameObject> r = pool.back();
    pool.pop_back();
    if (GameObject* go = r.get(); go && !go->IsMarkedForDestroy()) {
      go->SetActive(true);
      return go;
    }
  }
  Scene& scene = gameObject().scene();
  GameObject* go = nullptr;
  if (auto it = templates_.find(name); it != templates_.end()) {
    Scene::BuildScope scope(scene);
    go = it->second(scene, &c.transform());
  } else if (scene.HasTemplate(name)) {
    go = scene.Instantiate(name, &c.transform());
  } else {
    Log::Error("ScrollList: no item template named \"" + name + "\"");
    return nullptr;
  }
  if (!go) return nullptr;
  go->AddComponent<ListItemTag>(name);
  // Taken when the object is made, because Place later overwrites its size delta. Once a positive
  // height is known it is kept.
  if (measured_.y <= 0) measured_ = GetRectTransform(*go).sizeDelta();
  ++created_;
  return go;
}

// Centres the row in the viewport. With a viewport 640 wide, 3 columns, items of 150 x 100,
// spacing {20, 16} and top padding 16, the row is 490 wide and x0 is 75; index 4 is row 1, column
// 1, at x = 75 + 170 = 245 and y = -(16 + 116) = -132.
void ScrollList::Place(GameObject& item, int index) const {
  int cols = std::max(1, columns);
  int row = index / cols, col = index % cols;
  Vec2 s = ItemSize();
  RectTransform& rt = GetRectTransform(item);
  rt.SetAnchors({0, 1}, {0, 1});
  rt.SetPivot({0, 1});
  rt.SetSizeDelta(s);
  float rowWidth = cols * s.x + (cols - 1) * spacing.x;
  float x0 = (ViewportSize().x - rowWidth) * 0.5f;
  rt.SetAnchoredPosition({x0 + col * (s.x + spacing.x), -(paddingTop + row * (s.y + spacing.y))});
}

void ScrollList::Recycle(int index) {
  auto it = shown_.find(index);
  if (it == shown_.end()) return;
  // An object already destroyed is not pooled; only its entry goes.
  if (GameObject* go = it->second.object.get(); go && !go->IsMarkedForDestroy()) {
    go->SetActive(false);
    pool_[it->second.templateName].push_back(go);
  }
  shown_.erase(it);
}

void ScrollList::UpdateItems() {
  if (updating_ || !builder_) return;
  updating_ = true; // a builder that scrolls must not re-enter the rebuild
  RectTransform& c = EnsureContent();
  // Two passes: the first item built may tell us the row height the range depends on.
  for (int pass = 0; pass < 2; ++pass) {
    Vec2 before = measured_;
    c.SetSizeDelta({0, ContentSize().y});
    int cols = std::max(1, columns);
    float pitch = ItemSize().y + spacing.y;
    // Measured from the top of the first row. With pitch 116, offset 300, padding 16 and a
    // viewport 500 high, top is 284 and bottom 784: rows 2 to 6 are in view, and one overscan row
    // each way makes it 1 to 7.
    float top = scrollOffset().y - paddingTop, bottom = top + ViewportSize().y;
    int first = std::max(0, static_cast<int>(std::floor(top / pitch)) - overscanRows);
    int last = static_cast<int>(std::ceil(bottom / pitch)) - 1 + overscanRows;
    int lo = first * cols, hi = std::min(count_, (last + 1) * cols);
    // Collected first because Recycle erases from shown_, which must not happen while looping over
    // it. Entries whose object has died are included, so that their index is built again.
    std::vector<int> gone;
    for (auto& [i, s] : shown_)
      if (i < lo || i >= hi || !s.object) gone.push_back(i);
    for (int i : gone) Recycle(i);
    for (int i = lo; i < hi; ++i) {
      // Items already shown are not passed to the builder again; changed data needs
      // RefreshAllShownItems.
      if (shown_.count(i)) continue;
      GameObject* go = builder_(*this, i);
      if (!go) continue;
      auto* tag = go->GetComponent<ListItemTag>();
      shown_[i] = {go, tag ? tag->templateName : std::string()};
      Place(*go, i);
    }
    // An unchanged measurement means the range was right. Otherwise the shown items are placed
    // again at the new size, and the second pass recomputes the height and range.
    if (measured_ == before) break;
    for (auto& [i, s] : shown_)
      if (GameObject* go = s.object.get()) Place(*go, i);
  }
  lastViewport_ = ViewportSize();
  updating_ = false;
}

void ScrollList::Init(int itemCount, ItemBuilder builder) {
  std::vector<int> all;
  for (auto& [i, s] : shown_) all.push_back(i);
  for (int i : all) Recycle(i);
  // Count and builder must be set before ApplyOffset, which already builds items through
  // OnScrolled.
  count_ = std::max(0, itemCount);
  builder_ = std::move(builder);
  EnsureContent();
  ApplyOffset({0, 0});
  StopMovement();
  UpdateItems();
}

void ScrollList::SetItemCount(int itemCount) {
  count_ = std::max(0, itemCount);
  std::vector<int> gone;
  for (auto& [i, s] : shown_)
    if (i >= count_) gone.push_back(i);
  for (int i : gone) Recycle(i);
  Vec2 ext = ScrollableExtent();
  Vec2 o = scrollOffset();
  // Applied even when the offset is unchanged, since this call is what updates the content height
  // and builds newly added items. Items that stay shown are not refilled.
  ApplyOffset({Clamp(o.x, 0, ext.x), Clamp(o.y, 0, ext.y)});
}

void ScrollList::RefreshAllShownItems() {
  std::vector<int> all;
  for (auto& [i, s] : shown_) all.push_back(i);
  for (int i : all) Recycle(i);
  UpdateItems();
}

void ScrollList::JumpToIndex(int index) {
  int cols = std::max(1, columns);
  int row = std::max(0, index) / cols;
  // The top padding is left out, so it stays visible above the row: row 5 at pitch 116 scrolls to
  // 580 while the row starts at 596.
  SetScrollOffset({0, row * (ItemSize().y + spacing.y)});
}

GameObject* ScrollList::ShownItem(int index) const {
  auto it = shown_.find(index);
  return it == shown_.end() ? nullptr : it->second.object.get();
}

void ScrollList::LateUpdate() {
  ScrollRect::LateUpdate();
  // A resized viewport changes the visible range without any scrolling, so OnScrolled alone would
  // miss it.
  if (ViewportSize() != lastViewport_) UpdateItems();
}

} // namespace engine
