#pragma once
// GL objects whose owners died (meshes are shared and may outlive or predate
// a context): collected here and freed by the renderer with its context
// current. Objects of a context that no longer exists are simply forgotten.

#include <cstdint>
#include <vector>

namespace engine::detail {

class GpuTrash {
public:
  struct Entry {
    uint64_t context;
    uint32_t vao, vbo, ibo;
  };
  /// Queues the objects of a dead mesh made in `context`.
  static void Push(uint64_t context, uint32_t vao, uint32_t vbo, uint32_t ibo);
  /// Everything queued so far, emptying the queue.
  static std::vector<Entry> Take();
};

} // namespace engine::detail
