#include "engine/render/internal/GpuTrash.h"

#include "engine/core/ProcessState.h"

namespace engine::detail {
namespace {

std::vector<GpuTrash::Entry>& Entries() {
  static std::vector<GpuTrash::Entry> e;
  return e;
}
// A fresh process has no context whose objects could still be waiting.
const bool kRegistered = ProcessState::Register("render.GpuTrash", [] { Entries().clear(); });

} // namespace

void GpuTrash::Push(uint64_t context, uint32_t vao, uint32_t vbo, uint32_t ibo) {
  Entries().push_back({context, vao, vbo, ibo});
}

std::vector<GpuTrash::Entry> GpuTrash::Take() {
  std::vector<GpuTrash::Entry> out;
  out.swap(Entries());
  return out;
}

} // namespace engine::detail
