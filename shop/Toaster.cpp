/*
 * Puts a message into the text and shows its popup, working with whichever of the two references
 * is set.
 */
#include "shop/Toaster.h"

#include "engine/core/GameObject.h"

namespace Zavik {

void Toaster::Show(std::string message) {
  engine::Popup* popup = _uiPopup.get();
  if (popup && popup->IsVisible()) popup->HideImmediately();
  if (_messageText) _messageText->SetText(std::move(message));
  if (popup) popup->Show();
}

const std::string& Toaster::Message() const {
  // Static because the caller gets a reference, which must outlive this call.
  static const std::string none;
  return _messageText ? _messageText->text() : none;
}

} // namespace Zavik
