// Broker publish cost with 1, 8 and 64 handlers: time per publish and heap allocations per
// publish, counted by replacing the global operator new in this binary.
//
//   BM_Publish{Member,Lambda}Handlers/<handlers>   target: 0 allocations per publish (and the
//                                                   time per publish beside it, ns_per_publish)

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "Target.h"
#include "common/BrokerMessage.h"

namespace {
// Subscribes the requested number of handlers to one global message, publishes it in a timed loop,
// and divides the growth of a process-wide counter by the iterations. The counter is fed by a hook
// set during static initialisation, so setup allocations are counted too and must be subtracted.
std::atomic<uint64_t> allocations{0};
// The comma expression makes the assignment run as this constant's initialiser. Relaxed order is
// enough because only the total is read.
const bool g_hooked = (
    ZavikBench::g_onAllocation = [] { allocations.fetch_add(1, std::memory_order_relaxed); }, true);
} // namespace

namespace {

class DragEvent : public Zavik::Common::BrokerMessage<DragEvent, engine::Vec3> {
public:
  engine::Vec3 TouchPos() const { return param1; }
};

struct Receiver {
  float sum = 0;
  void OnDrag(DragEvent& e) { sum += e.TouchPos().x; }
};

void PublishGlobal(benchmark::State& state, bool memberHandlers) {
  const int handlers = static_cast<int>(state.range(0));
  // Sized once and not grown afterwards, since member handlers keep pointers to its elements.
  std::vector<Receiver> receivers(handlers);
  std::vector<engine::DisposablePtr> handles;
  float lambdaSum = 0;
  for (auto& r : receivers) {
    handles.push_back(memberHandlers
                          ? DragEvent::ReceiveGlobal(
                                Zavik::Common::Handler<DragEvent>::Bind<&Receiver::OnDrag>(&r))
                          : DragEvent::ReceiveGlobal(
                                [&lambdaSum](DragEvent& e) { lambdaSum += e.TouchPos().x; }));
  }
  DragEvent::Instance({1, 2, 3}).PublishGlobal(); // first use creates the instance
  // Read after subscribing and the first publish, so the difference leaves their allocations out.
  const uint64_t before = allocations.load();
  float x = 0;
  const ZavikBench::LoopTimer timer;
  for (auto _ : state) {
    DragEvent::Instance({x, 0, 0}).PublishGlobal();
    x += 1;
  }
  const uint64_t made = allocations.load() - before;
  // Milliseconds to nanoseconds: 0.0002 ms gives 200. One publish includes the calls to all its
  // handlers.
  state.counters["ns_per_publish"] = timer.MeanMs(state) * 1e6;
  ZavikBench::ReportTarget(state, "allocations per publish",
                           double(made) / double(state.iterations()), 0);
  benchmark::DoNotOptimize(receivers.data());
  benchmark::DoNotOptimize(lambdaSum);
  // The handlers point at locals of this call, so they must be disposed before it returns.
  for (auto& h : handles) h->Dispose();
}

void BM_PublishMemberHandlers(benchmark::State& s) {
  PublishGlobal(s, true);
}
void BM_PublishLambdaHandlers(benchmark::State& s) {
  PublishGlobal(s, false);
}

} // namespace

BENCHMARK(BM_PublishMemberHandlers)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_PublishLambdaHandlers)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK_MAIN();
