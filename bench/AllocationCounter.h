#pragma once
// Replaces the global operator new and delete of the benchmark executable that includes this
// header, so that a benchmark can count (or trace) every heap allocation. Include it in exactly
// one file of an executable, and set the hook before measuring.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace ZavikBench {

/// Called on every allocation made through operator new (nullptr: none). Must not allocate.
inline void (*g_onAllocation)() = nullptr;

inline void* CountedAllocate(std::size_t n) {
  if (g_onAllocation) g_onAllocation();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

inline void* CountedAllocateAligned(std::size_t n, std::align_val_t a) {
  if (g_onAllocation) g_onAllocation();
  const auto align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}

} // namespace ZavikBench

void* operator new(std::size_t n) {
  return ZavikBench::CountedAllocate(n);
}
void* operator new[](std::size_t n) {
  return ZavikBench::CountedAllocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (ZavikBench::g_onAllocation) ZavikBench::g_onAllocation();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
  return operator new(n, t);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return ZavikBench::CountedAllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return ZavikBench::CountedAllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
