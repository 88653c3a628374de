#pragma once
// What the whole-game benchmarks keep of a kind of frame: the time of each and the heap
// allocations made in them, and a frame run with both measured. The allocation hook of the
// executable (AllocationCounter.h) calls CountAllocation().

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace ZavikBench {

namespace detail {
inline std::atomic<bool> g_counting{false};
inline std::atomic<long> g_allocations{0};
} // namespace detail

/// Whether a measured frame is running (allocations made now are counted).
inline bool CountingAllocations() {
  return detail::g_counting.load(std::memory_order_relaxed);
}

/// Counts one allocation if a measured frame is running. Does not allocate.
inline void CountAllocation() {
  if (CountingAllocations()) detail::g_allocations.fetch_add(1, std::memory_order_relaxed);
}

/// The times (seconds) of a kind of frame and the allocations made in all of them.
struct FrameStats {
  std::vector<double> seconds;
  long allocs = 0;

  void Add(double s, long allocations = 0) {
    seconds.push_back(s);
    allocs += allocations;
  }
  void Append(const FrameStats& o) {
    seconds.insert(seconds.end(), o.seconds.begin(), o.seconds.end());
    allocs += o.allocs;
  }
  double Mean() const {
    double sum = 0;
    for (double x : seconds) sum += x;
    return seconds.empty() ? 0 : sum / double(seconds.size());
  }
  /// The q-quantile (0..1) of the times, the nearest rank; 0 without frames.
  double Percentile(double q) const {
    if (seconds.empty()) return 0;
    std::vector<double> v = seconds;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * double(v.size() - 1) + 0.5))];
  }
  double AllocsPerFrame() const {
    return seconds.empty() ? 0 : double(allocs) / double(seconds.size());
  }
};

/// One measured frame: how long it took and what it allocated.
struct FrameCost {
  double seconds = 0;
  long allocs = 0;
};

/// Runs `frame()` with the clock and the allocation count running around it.
template <class F> FrameCost MeasureFrame(F&& frame) {
  detail::g_allocations.store(0);
  detail::g_counting.store(true);
  const auto t0 = std::chrono::steady_clock::now();
  frame();
  const auto t1 = std::chrono::steady_clock::now();
  detail::g_counting.store(false);
  return {std::chrono::duration<double>(t1 - t0).count(), detail::g_allocations.load()};
}

} // namespace ZavikBench
