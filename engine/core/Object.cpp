#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
struct Registry {
  std::vector<uint32_t> generations; // current generation per slot; odd = live
  std::vector<uint32_t> freeSlots;
};
// Not reset with the rest of the process state (ProcessState): a handle taken before a reset must
// still read as missing after it, so generations only ever rise.
Registry& registry() {
  static Registry r;
  return r;
}
} // namespace

Object::Object() {
  Registry& r = registry();
  uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.generations.size());
    r.generations.push_back(0);
  }
  id_ = {index, ++r.generations[index]};
}

Object::~Object() {
  Registry& r = registry();
  ++r.generations[id_.index];
  r.freeSlots.push_back(id_.index);
}

bool Object::IsAlive(ObjectId id) {
  const Registry& r = registry();
  return id.generation != 0 && id.index < r.generations.size() &&
         r.generations[id.index] == id.generation;
}

} // namespace engine
