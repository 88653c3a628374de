#pragma once
// ScrollList: a recycling list (or grid) over ScrollRect. It holds only the
// items that are visible, builds them on demand through the caller's builder
// and reuses the objects of items scrolled away.
//
//   list->AddItemTemplate("ShopItemRow", BuildRow);          // or a scene template of that name
//   list->Init(rows, [](engine::ScrollList& l, int index) -> engine::GameObject* {
//     if (index < 0) return nullptr;
//     auto* row = l.NewListViewItem("ShopItemRow");
//     ... fill row for index ...
//     return row;
//   });

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

class GameObject;

class ScrollList : public ScrollRect {
public:
  /// Returns the item object for `index` (taken from NewListViewItem), or nullptr for none.
  using ItemBuilder = std::function<GameObject*(ScrollList& list, int index)>;

  /// Cells per row; 1 makes a plain list.
  int columns = 1;
  /// Size of one item, canvas units; {0, 0} takes the first built item's sizeDelta.
  Vec2 itemSize{0, 0};
  Vec2 spacing{0, 16};
  float paddingTop = 16, paddingBottom = 16;
  /// Extra rows built above and below the viewport.
  int overscanRows = 1;

  /// A template for NewListViewItem, local to this list (looked up before the scene's).
  void AddItemTemplate(std::string name, Scene::TemplateFactory factory);
  /// Sets the item count and the builder, scrolls to the top and builds the visible items.
  void Init(int itemCount, ItemBuilder builder);
  /// A recycled object of that template, or a new one; active, under the content.
  GameObject* NewListViewItem(std::string_view templateName);
  /// Changes the item count, keeping the scroll position where possible.
  void SetItemCount(int itemCount);
  int itemCount() const { return count_; }
  /// Rebuilds every visible item through the builder.
  void RefreshAllShownItems();
  /// Scrolls so that the item's row is at the top (clamped), then rebuilds.
  void JumpToIndex(int index);
  /// The visible item at `index`, or nullptr.
  GameObject* ShownItem(int index) const;
  int ShownItemCount() const { return static_cast<int>(shown_.size()); }
  /// Item objects ever instantiated (shows that recycling works).
  int CreatedItemCount() const { return created_; }
  /// Lays out and rebuilds for the current offset (scrolling and layout passes call it).
  void UpdateItems();
  void LateUpdate() override;

protected:
  Vec2 ContentSize() const override;
  void OnScrolled() override { UpdateItems(); }

private:
  struct Shown {
    Ref<GameObject> object;
    std::string templateName;
  };
  Vec2 ItemSize() const;
  RectTransform& EnsureContent();
  void Recycle(int index);
  void Place(GameObject& item, int index) const;
  int count_ = 0;
  ItemBuilder builder_;
  std::map<int, Shown> shown_;
  std::unordered_map<std::string, std::vector<Ref<GameObject>>> pool_;
  std::unordered_map<std::string, Scene::TemplateFactory> templates_;
  int created_ = 0;
  mutable Vec2 measured_{};
  Vec2 lastViewport_{};
  bool updating_ = false;
};

} // namespace engine
