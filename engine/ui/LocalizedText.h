#pragma once
// LocalizedText: keeps the Text on its object showing a term's translation,
// also after the language changes.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reactive/Disposable.h"

namespace engine {

class LocalizedText final : public Component {
public:
  explicit LocalizedText(std::string term = {}) : term_(std::move(term)) {}
  const std::string& term() const { return term_; }
  void SetTerm(std::string term);
  void Awake() override;
  void OnDestroy() override;

private:
  void Refresh();
  std::string term_;
  DisposablePtr sub_;
};

} // namespace engine
