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
  static void Push(uint64_t context, uint32_t vao, uint32_t vbo, uint32_t ibo) {
    entries().push_back({context, vao, vbo, ibo});
  }
  static std::vector<Entry> Take() {
    std::vector<Entry> out;
    out.swap(entries());
    return out;
  }

private:
  static std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
  }
};

} // namespace engine::detail
