/*
 * Mirrors the progress text into the label, writing only when they differ.
 */
#include "ui/CollectionCountLabel.h"

namespace Zavik::UI {

void CollectionCountLabel::LateUpdate() {
  if (!progress || !label) return;
  if (label->text() != progress->TextCount()) label->SetText(progress->TextCount());
}

} // namespace Zavik::UI
