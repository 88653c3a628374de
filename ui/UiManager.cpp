/*
 * Opens on the title and deactivates the other two screens.
 */
#include "ui/UiManager.h"

#include "engine/core/GameObject.h"

namespace Zavik::UI {

void UiManager::Start() {
  uiTitle->Show();
  uiInplay->gameObject().SetActive(false);
  uiResult->gameObject().SetActive(false);
}

} // namespace Zavik::UI
