#pragma once
// Every benchmark states the one figure it is judged by and its target beside it, as counters
// `figure`, `target` and `ratio` (figure / target: at most 1 meets it; a target of 0, such as
// "no allocations", shows the figure itself) and a label naming the figure. scripts/bench.sh
// gathers them into one table.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace ZavikBench {

/// Reports `figure` (in the unit `what` names) against `target`.
inline void ReportTarget(benchmark::State& state, const std::string& what, double figure,
                         double target) {
  state.counters["figure"] = figure;
  state.counters["target"] = target;
  state.counters["ratio"] = target > 0 ? figure / target : figure;
  state.SetLabel(what);
}

/// Wall time of a benchmark's loop: made just before `for (auto _ : state)`, read after it.
class LoopTimer {
public:
  /// Mean wall time per iteration in milliseconds.
  double MeanMs(const benchmark::State& state) const {
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    return state.iterations() ? 1e3 * s / double(state.iterations()) : 0;
  }

private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// The 60 Hz frame every per-frame cost is measured against.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

} // namespace ZavikBench
