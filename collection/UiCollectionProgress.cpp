#include "collection/UiCollectionProgress.h"

#include "engine/core/GameObject.h"

namespace Zavik {

void UiCollectionProgress::Show(int collectionCount, int totalCollectionCount) {
  gameObject().SetActive(true);
  _textCount = std::to_string(collectionCount) + "/" + std::to_string(totalCollectionCount);
}

void UiCollectionProgress::Hide() {
  gameObject().SetActive(false);
}

} // namespace Zavik
