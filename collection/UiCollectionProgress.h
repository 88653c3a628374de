#pragma once
// UiCollectionProgress: the footer's collection button. It shows the selected
// country's collected count over its regions ("{0}/{1}") and opens the
// collection book for that country when pressed.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Zavik {

class MapPieceCollectionPopup;

class UiCollectionProgress : public engine::Component {
public:
  /// Opens the book.
  engine::Ref<engine::Button> _button;
  /// Shows "{0}/{1}".
  engine::Ref<engine::Text> _textCount;

  /// Activates the button's object and shows "collectionCount/totalCollectionCount".
  void Show(int collectionCount, int totalCollectionCount);
  /// Deactivates the button's object.
  void Hide();
  /// The text the button shows now ("" before the first Show).
  const std::string& TextCount() const { return textCount; }

  /// Makes a fresh book, fills it with the collection for the selected country and shows it;
  /// nullptr when the template or the collection is missing.
  static MapPieceCollectionPopup* OpenBook();

protected:
  /// The press listener is added when the component is created.
  void Awake() override;
  void OnDestroy() override;

private:
  std::string textCount;
  engine::DisposablePtr clickListener;
};

} // namespace Zavik
