// Stress scenes: whole-frame cost of the real game (logic + physics, headless) over stacks far
// larger than play builds, as a share of the 16.7 ms frame budget, and heap allocations per
// frame. The stack is of "brick" regions (those filling at least 70% of their box when turned
// flat, 3 to 4 parts each) of every country in turn, laid in layers (the lowest places first) on
// a ground widened by fixed slabs beside it to count/5 × 1.9 units, so that 100, 300 and 500
// pieces stand about five layers high (ZAVIK_BENCH_NO_WIDEN=1 keeps the real ground). The game
// as played is bench_real_play.
//
//   BM_StressHeld/<collider>/<pieces>    frames in Input with the new piece held, stack asleep
//                                        target: mean ≤ 5% of the budget
//   BM_StressFalling/<collider>/<pieces> frames while the released piece falls, before it
//                                        touches; target: mean ≤ 5% of the budget
//   BM_StressLanding/<collider>/<pieces> the 2 s after a landing that wakes the stack
//                                        target: p95 ≤ 8% of the budget (a phone core is about
//                                        three times slower: 25% there)
//   BM_StressGrownHeld/<collider>/<pieces>  held frames over a stack grown in one process from
//                                        the previous benchmark's (or 25 pieces) by 50 at a time,
//                                        the ground widened beside it and its new ground filled
//                                        up to its height first, each step left to rest before
//                                        the next; target: mean ≤ 5% of the budget; counters
//                                        frozen and awake bodies
//   BM_StressGrownFalling/<collider>/<pieces>  falling frames over that grown stack; target: mean
//                                        ≤ 5% of the budget
// Held and falling frames allocate nothing (row "allocations per frame", target 0); one that
// does makes the run exit with 1.
//
// <collider>: 0 the asset's convex parts, 1 one hull of the outline, 2.. coarser compounds (see
// kDetails). By default the game's colliders at 100 and 300 pieces (about half a minute);
// --full is --details=0,1 --sizes=25,100,300. Flags of our own (before Google Benchmark's):
// --details=0,1 --sizes=25,100,300 --landings=5 --grown=500 (0: no grown row) --full.
// ZAVIK_BENCH_ALLOC_TRACE=1 samples the call stacks of allocations made in steady frames and prints
// the most frequent ones at the end.
//
// Instruction counts, which do not depend on what else the machine runs, of the timed frames only:
//   ZAVIK_BENCH_CALLGRIND_DUMP=1 valgrind --tool=callgrind --instr-atstart=no
//     build/bench/bench_game_frame --benchmark_filter='BM_StressLanding/compound/100'
// (one command) writes one profile per frame (callgrind.out.<pid>.<n>, its "totals:" line the
// frame's count); without the variable, one profile of all of them.

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
// Statements that do nothing, so that `if (...) CALLGRIND_DUMP_STATS_AT(...);` has a body.
#define CALLGRIND_START_INSTRUMENTATION ((void)0)
#define CALLGRIND_STOP_INSTRUMENTATION ((void)0)
#define CALLGRIND_DUMP_STATS_AT(x) ((void)(x))
#endif

#include "AllocationCounter.h"
#include "BenchScene.h"
#include "FrameStats.h"
#include "Target.h"
#include "engine/ui/UiSystem.h"

// ---- Allocation counting --------------------------------------------------------------------
// Every operator new of the process goes through here; only allocations made in measured frames
// are counted (and, when tracing, sampled with their call stack).

namespace {
bool g_trace = false;
constexpr int kTraceDepth = 28, kMaxSamples = 4000;
struct Sample {
  void* frames[kTraceDepth];
  int depth;
};
Sample* g_samples = nullptr; // malloc'ed: never allocated through operator new
std::atomic<int> g_sampleCount{0};
thread_local bool t_inTrace = false;

void OnAlloc() {
  if (!ZavikBench::CountingAllocations()) return;
  ZavikBench::CountAllocation();
  if (!g_trace || t_inTrace) return;
  const int i = g_sampleCount.fetch_add(1);
  if (i >= kMaxSamples) return;
  t_inTrace = true;
  g_samples[i].depth = backtrace(g_samples[i].frames, kTraceDepth);
  t_inTrace = false;
}

// Hooked before main(); OnAlloc itself decides what is counted.
const bool g_hooked = (ZavikBench::g_onAllocation = OnAlloc, true);
} // namespace

namespace {

using namespace ZavikBench;

constexpr double kBudgetSeconds = 1.0 / 60.0;
using ZavikBench::kFrameBudgetMs;
using ZavikBench::ReportTarget;

struct DetailOption {
  const char* name;
  Zavik::CountryCatalogue::ColliderDetail detail;
};
const DetailOption kDetails[] = {
    {"compound", {false, 0, 0}},       {"single_hull", {true, 0, 0}},
    {"compound_p6_k6", {false, 6, 6}}, {"compound_p4_k6", {false, 4, 6}},
    {"compound_p3_k5", {false, 3, 5}}, {"single_hull_k8", {true, 0, 8}},
};

int g_landings = 5;
int g_grown = 500; // size of the grown stack's row; 0 leaves it out
// ZAVIK_BENCH_CALLGRIND_DUMP=1: under callgrind, one profile dump per timed frame.
const bool g_dumpEachFrame = std::getenv("ZAVIK_BENCH_CALLGRIND_DUMP") != nullptr;

// ---- The shared game ------------------------------------------------------------------------
// Building a stack takes seconds of simulation, so one game serves every benchmark of a collider
// detail, its stack growing from one size to the next.

struct Session {
  std::unique_ptr<Game> game;
  std::unique_ptr<Stack> stack;
  int detail = -1;
  bool asleep = false;
  double buildSeconds = 0;
};
Session g_session;

Game& Prepare(int detail, int pieces) {
  Session& s = g_session;
  // Landings add a few pieces; beyond that the stack no longer has the asked size.
  if (s.detail != detail || !s.stack || s.stack->size() > pieces + 2 * g_landings) {
    s.stack.reset();
    s.game.reset();
    Zavik::CountryCatalogue::SetColliderDetail(kDetails[detail].detail);
    s.game = std::make_unique<Game>();
    s.detail = detail;
    if (!s.game->StartToInput()) std::abort();
    s.stack = std::make_unique<Stack>(*s.game);
  }
  const auto t0 = Clock::now();
  if (s.stack->size() < pieces) s.stack->GrowTo(pieces);
  s.asleep = s.game->RunUntil([&] { return s.stack->AllAsleep(); }, 60 * 20);
  s.buildSeconds = Seconds(t0, Clock::now());
  s.stack->HoldAboveTop();
  // Moving the rig wakes what its spawn zone overlaps; in play the climb ends well before the
  // next piece is held, so the measured frames start once that has settled again.
  s.game->Frames(std::getenv("ZAVIK_BENCH_SETTLE") ? std::atoi(std::getenv("ZAVIK_BENCH_SETTLE"))
                                                   : 2);
  return *s.game;
}

// One frame, timed and with its allocations counted. Under
// `valgrind --tool=callgrind --instr-atstart=no` only these frames are counted.
double TimedFrame(Game& g, FrameStats& fs) {
  const FrameCost cost = MeasureFrame([&] {
    CALLGRIND_START_INSTRUMENTATION;
    g.runtime->RunFrame();
    CALLGRIND_STOP_INSTRUMENTATION;
  });
  if (g_dumpEachFrame) CALLGRIND_DUMP_STATS_AT("frame");
  fs.Add(cost.seconds, cost.allocs);
  return cost.seconds;
}

void Report(benchmark::State& state, const FrameStats& fs, bool p95Ratio, double budgetShare) {
  auto& c = state.counters;
  c["pieces"] = g_session.stack->size();
  c["asleep"] = g_session.asleep ? 1 : 0;
  c["mean_ms"] = fs.Mean() * 1e3;
  c["p95_ms"] = fs.Percentile(0.95) * 1e3;
  c["max_ms"] = fs.Percentile(1.0) * 1e3;
  c["budget_ratio"] = (p95Ratio ? fs.Percentile(0.95) : fs.Mean()) / kBudgetSeconds;
  c["allocs_per_frame"] = fs.seconds.empty() ? 0 : double(fs.allocs) / fs.seconds.size();
  c["frames"] = double(fs.seconds.size());
  ReportTarget(state, p95Ratio ? "p95 ms per frame" : "mean ms per frame",
               (p95Ratio ? fs.Percentile(0.95) : fs.Mean()) * 1e3, budgetShare * kFrameBudgetMs);
}

// Held and falling frames must not allocate: a frame that does fails the run (after all
// benchmarks), and the table gets an "allocations per frame" row beside the time.
int g_allocatingCases = 0;
void RequireNoAllocations(benchmark::State& state, const FrameStats& fs, const char* what) {
  const double perFrame = fs.seconds.empty() ? 0 : double(fs.allocs) / fs.seconds.size();
  state.counters["alloc_figure"] = perFrame;
  if (fs.allocs == 0) return;
  ++g_allocatingCases;
  std::fprintf(stderr, "bench: %ld allocations in %zu %s frames (must be none)\n", fs.allocs,
               fs.seconds.size(), what);
}

void EnsureInput(Game& g) {
  if (g.State() != int(States::Input))
    g.RunUntil([&] { return g.State() == int(States::Input); }, 240);
}

void BM_Held(benchmark::State& state, int detail, int pieces) {
  Game& g = Prepare(detail, pieces);
  EnsureInput(g);
  g.Frames(30);
  FrameStats fs;
  const uint64_t passes = engine::UiSystem::LayoutPassCount();
  for (auto _ : state) state.SetIterationTime(TimedFrame(g, fs));
  // A held frame where nothing on screen changes needs no UI layout.
  state.counters["ui_layouts_per_frame"] =
      double(engine::UiSystem::LayoutPassCount() - passes) / double(fs.seconds.size());
  Report(state, fs, false, 0.05);
  RequireNoAllocations(state, fs, "held");
  state.counters["frozen_bodies"] = g.physics().stats().frozenBodies;
  state.counters["awake_bodies"] = g.physics().stats().awakeBodies;
  state.counters["build_s"] = g_session.buildSeconds;
}

// The stack the game session already has (or a fresh one of 25), grown by 50 pieces at a time to
// `pieces`, every step resting (as far as it will) before the next is laid on it.
void BM_GrownHeld(benchmark::State& state, int detail, int pieces) {
  if (g_session.detail != detail || !g_session.stack) Prepare(detail, 25);
  for (int n = g_session.stack->size() + 50; n < pieces; n += 50) Prepare(detail, n);
  BM_Held(state, detail, pieces);
}

// Puts the released piece back into the hand, as if it had never fallen.
void Rehold(Game& g, Zavik::MapPiece* p) {
  p->Stop();
  p->rigidBody->SetVelocity({});
  p->rigidBody->SetAngularVelocity({});
  p->transform().SetPosition({0, g.w().spawnPoint->position().y, 0});
  p->transform().SetLocalRotation(engine::Quat::Identity());
  g.w().gameManager->ChangeState(States::Input);
}

void BM_Falling(benchmark::State& state, int detail, int pieces) {
  Game& g = Prepare(detail, pieces);
  EnsureInput(g);
  const float top = g_session.stack->Top();
  Zavik::MapPiece* p = g.Held();
  FrameStats fs, release;
  bool falling = false;
  for (auto _ : state) {
    if (!falling) {
      g.w().gameManager->ChangeState(States::Fall);
      falling = true;
      // The release frame switches the body to dynamic: counted apart from the steady fall.
      TimedFrame(g, release);
    }
    state.SetIterationTime(TimedFrame(g, fs));
    if (p->IsCollided() || Stack::ColliderOf(p)->bounds().min().y < top + 0.4f) {
      Rehold(g, p);
      g.Frames(2);
      falling = false;
    }
  }
  if (falling) Rehold(g, p);
  g.Frames(2);
  Report(state, fs, false, 0.05);
  RequireNoAllocations(state, fs, "falling");
  state.counters["release_allocs"] =
      release.seconds.empty() ? 0 : double(release.allocs) / release.seconds.size();
  state.counters["awake_bodies"] = g.physics().stats().awakeBodies;
}

// Frames while a piece falls onto the grown stack (grown first if the held row did not run).
void BM_GrownFalling(benchmark::State& state, int detail, int pieces) {
  if (g_session.detail != detail || !g_session.stack) Prepare(detail, 25);
  for (int n = g_session.stack->size() + 50; n < pieces; n += 50) Prepare(detail, n);
  BM_Falling(state, detail, pieces);
}

// One landing on the sleeping stack: drop, wait for the first contact, then time 2 s of frames
// (the landing, the rest test, the camera climb, the next spawn). False on a game over.
bool Land(Game& g, FrameStats& fs, int& maxAwake, long& skippedPairs) {
  Zavik::MapPiece* p = g.Held();
  g.w().gameManager->ChangeState(States::Fall);
  if (!g.RunUntil([&] { return p->IsCollided(); }, 300)) return false;
  g_session.stack->Adopt(p);
  for (int i = 0; i < 120; ++i) {
    TimedFrame(g, fs);
    maxAwake = std::max(maxAwake, g_session.stack->AwakeCount());
    skippedPairs += g.physics().stats().separatedPairsSkipped;
    if (g.State() == int(States::GameOver)) return false;
  }
  return true;
}

void BM_Landing(benchmark::State& state, int detail, int pieces) {
  Game& g = Prepare(detail, pieces);
  FrameStats fs;
  int landed = 0, gameOvers = 0, maxAwake = 0, unslept = 0;
  long skippedPairs = 0;
  for (auto _ : state) {
    for (int i = 0; i < g_landings && !gameOvers; ++i) {
      EnsureInput(g);
      if (!g.RunUntil([&] { return g_session.stack->AllAsleep(); }, 60 * 30)) ++unslept;
      if (Land(g, fs, maxAwake, skippedPairs))
        ++landed;
      else
        ++gameOvers;
    }
    double sum = 0;
    for (double s : fs.seconds) sum += s;
    state.SetIterationTime(sum);
  }
  Report(state, fs, true, 0.08);
  state.counters["landings"] = landed;
  state.counters["game_overs"] = gameOvers;
  state.counters["max_awake"] = maxAwake;
  state.counters["not_asleep_before"] = unslept;
  // Pairs of parts whose narrowphase the separating-axis cache skipped, per frame.
  state.counters["skipped_pairs"] =
      fs.seconds.empty() ? 0 : double(skippedPairs) / double(fs.seconds.size());
  // A game over ends the game; the next benchmark starts over.
  if (gameOvers) g_session.detail = -1;
}

// ---- Allocation trace report -----------------------------------------------------------------

std::string Resolve(void* addr) {
  Dl_info info{};
  if (!dladdr(addr, &info) || !info.dli_fname) return "?";
  const auto offset =
      reinterpret_cast<uintptr_t>(addr) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
  char cmd[1024];
  std::snprintf(cmd, sizeof cmd, "addr2line -f -C -s -e '%s' 0x%lx 2>/dev/null", info.dli_fname,
                static_cast<unsigned long>(offset));
  std::string out;
  if (FILE* f = popen(cmd, "r")) {
    char line[2048];
    while (std::fgets(line, sizeof line, f)) {
      std::string l(line);
      if (!l.empty() && l.back() == '\n') l.pop_back();
      out += (out.empty() ? "" : " @ ") + l;
    }
    pclose(f);
  }
  return out.empty() ? "?" : out;
}

// Frames that only say "an allocation happened" (the counter, the allocator, std internals).
bool Boring(const std::string& s) {
  for (const char* b : {"OnAlloc", "Allocate", "operator new", "__gnu_cxx::new_allocator",
                        "std::allocator", "_M_create", "_M_construct", "allocate("})
    if (s.find(b) != std::string::npos) return true;
  return false;
}

void PrintAllocTrace() {
  const int n = std::min(g_sampleCount.load(), kMaxSamples);
  if (!g_trace) return;
  std::printf("\nAllocation samples in timed frames: %d\n", n);
  std::map<std::vector<void*>, int> stacks;
  for (int i = 0; i < n; ++i) {
    std::vector<void*> key;
    for (int k = 0; k < g_samples[i].depth && key.size() < 12; ++k)
      key.push_back(g_samples[i].frames[k]);
    ++stacks[key];
  }
  std::vector<std::pair<int, std::vector<void*>>> sorted;
  for (auto& [k, v] : stacks) sorted.push_back({v, k});
  std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::map<void*, std::string> names;
  for (size_t i = 0; i < std::min<size_t>(sorted.size(), 12); ++i) {
    std::printf("--- %d samples\n", sorted[i].first);
    int shown = 0;
    for (void* a : sorted[i].second) {
      if (!names.count(a)) names[a] = Resolve(a);
      if (Boring(names[a]) && shown == 0) continue;
      std::printf("    %s\n", names[a].c_str());
      if (++shown == 7) break;
    }
  }
}

std::vector<int> ParseList(const std::string& s) {
  std::vector<int> v;
  std::stringstream in(s);
  for (std::string item; std::getline(in, item, ',');) v.push_back(std::atoi(item.c_str()));
  return v;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<int> details{0}, sizes{100, 300};
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--details=", 0) == 0)
      details = ParseList(a.substr(10));
    else if (a.rfind("--sizes=", 0) == 0)
      sizes = ParseList(a.substr(8));
    else if (a == "--full")
      details = {0, 1}, sizes = {25, 100, 300};
    else if (a.rfind("--grown=", 0) == 0)
      g_grown = std::atoi(a.substr(8).c_str());
    else if (a.rfind("--landings=", 0) == 0)
      g_landings = std::atoi(a.substr(11).c_str());
    else
      rest.push_back(argv[i]);
  }
  if (const char* t = std::getenv("ZAVIK_BENCH_ALLOC_TRACE"); t && *t == '1') {
    g_trace = true;
    g_samples = static_cast<Sample*>(std::calloc(kMaxSamples, sizeof(Sample)));
    void* warm[4];
    backtrace(warm, 4); // loads the unwinder outside any counted frame
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  for (int d : details) {
    for (int n : sizes) {
      const std::string suffix =
          std::string("/").append(kDetails[d].name).append("/").append(std::to_string(n));
      benchmark::RegisterBenchmark(("BM_StressHeld" + suffix).c_str(), BM_Held, d, n)
          ->UseManualTime()
          ->Iterations(300)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("BM_StressFalling" + suffix).c_str(), BM_Falling, d, n)
          ->UseManualTime()
          ->Iterations(300)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("BM_StressLanding" + suffix).c_str(), BM_Landing, d, n)
          ->UseManualTime()
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  // After the sizes, so that it grows the last one's stack further.
  if (g_grown > 0) {
    const int d = details.back();
    const std::string suffix =
        std::string("/").append(kDetails[d].name).append("/").append(std::to_string(g_grown));
    benchmark::RegisterBenchmark(("BM_StressGrownHeld" + suffix).c_str(), BM_GrownHeld, d, g_grown)
        ->UseManualTime()
        ->Iterations(300)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_StressGrownFalling" + suffix).c_str(), BM_GrownFalling, d,
                                 g_grown)
        ->UseManualTime()
        ->Iterations(300)
        ->Unit(benchmark::kMillisecond);
  }
  int rargc = static_cast<int>(rest.size());
  benchmark::Initialize(&rargc, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_session.stack.reset();
  g_session.game.reset();
  PrintAllocTrace();
  return g_allocatingCases ? 1 : 0;
}
