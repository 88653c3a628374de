/*
 * Writes a term's translation into the Text beside it when the term is set or the language
 * changes.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::SetTerm(std::string term) {
  term_ = std::move(term);
  Refresh();
}

void LocalizedText::Awake() {
  sub_ = Localization::OnLanguageChangedAsObservable().Subscribe(
      [this](const std::string&) { Refresh(); });
}

void LocalizedText::OnDestroy() {
  // The subscribed callback holds `this`, so it must end before the component goes.
  if (sub_) sub_->Dispose();
}

void LocalizedText::Refresh() {
  if (term_.empty()) return;
  if (auto* t = GetComponent<Text>()) t->SetText(Localization::Translate(term_));
}

} // namespace engine
