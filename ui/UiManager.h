#pragma once
// UiManager: puts the screens in their first state when the scene starts —
// the title and the footer shown, the in-play display and the result screen
// inactive.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/UITitle.h"
#include "ui/UiInplay.h"
#include "ui/UiResult.h"

namespace Zavik::UI {

class UiManager : public engine::Component {
public:
  engine::Ref<UITitle> uiTitle;
  engine::Ref<UiInplay> uiInplay;
  engine::Ref<UiResult> uiResult;

protected:
  void Start() override;
};

} // namespace Zavik::UI
