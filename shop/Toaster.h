#pragma once
// Toaster: a short message that pops up over a dialog and goes by itself.
// One instance serves a dialog for every message: it stays alive when it
// hides, and a new message replaces the one on screen at once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"

namespace Zavik {

class Toaster : public engine::Component {
public:
  static constexpr const char* TEMPLATE = "Toaster";
  /// Seconds a message stays before it hides.
  static constexpr float SHOWN_SECONDS = 1.6f;

  engine::Ref<engine::Text> _messageText;
  engine::Ref<engine::Popup> _uiPopup;

  /// Shows `message`; one still visible is hidden first, without animation.
  void Show(std::string message);
  /// The message shown last.
  const std::string& Message() const;
};

} // namespace Zavik
