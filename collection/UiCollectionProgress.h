#pragma once
// UiCollectionProgress: the footer's collection button showing "{0}/{1}" for
// the selected country. This is the first, minimal form: it keeps the text it
// shows and activates its object; the button's look and the book it opens
// come with the collection screens.

#include <string>

#include "engine/core/Component.h"

namespace Zavik {

class UiCollectionProgress : public engine::Component {
public:
  /// Activates the button's object and shows "collectionCount/totalCollectionCount".
  void Show(int collectionCount, int totalCollectionCount);
  /// Deactivates the button's object.
  void Hide();
  /// The text the button shows now ("" before the first Show).
  const std::string& TextCount() const { return _textCount; }

private:
  std::string _textCount;
};

} // namespace Zavik
