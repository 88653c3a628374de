#include "engine/core/ProcessState.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
struct Step {
  std::string name;
  std::function<void()> reset;
  int order;
};
// Function-local so that registrations from other translation units' static
// initialisers never see it before it exists.
std::vector<Step>& Steps() {
  static std::vector<Step> steps;
  return steps;
}
} // namespace

bool ProcessState::Register(const std::string& name, std::function<void()> reset, int order) {
  auto& steps = Steps();
  auto it = std::find_if(steps.begin(), steps.end(), [&](const Step& s) { return s.name == name; });
  if (it != steps.end()) {
    it->reset = std::move(reset);
    it->order = order;
  } else {
    steps.push_back({name, std::move(reset), order});
  }
  std::stable_sort(steps.begin(), steps.end(),
                   [](const Step& a, const Step& b) { return a.order < b.order; });
  return true;
}

void ProcessState::ResetAll() {
  for (const Step& s : Steps()) s.reset();
}

} // namespace engine
