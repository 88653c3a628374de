// The game as players play it: one careful game per country and ground width, headless. The
// autoplay bot plays it through the real input path (start button, turn button, drags), its
// planner choosing every drop, with no cap on careful pieces; the game draws the pieces from all
// the regions of the country and runs its own fall, landing, camera climb and spawn, on the real
// ground (one of each width in the catalogue). The game ends when a piece falls off: the count
// then is the height a careful player reaches on that ground (`reached`).
//
//   BM_RealPlay/<country>/<ground width>   8 games (--games=N); the frames of the last kLastDrops
//     drops of the tallest game (the highest count reached), those at the height reached
//     figure: landing p95 (the 2 s after a piece touches) ≤ 8% of the 16.7 ms budget
//     counters: reached_median and reached_max over the games, held and falling means and their
//     allocations per frame (a held frame here takes the bot's turn taps and drags), parts
//     (collision parts per piece, all games), frozen and awake bodies at the end
//
// A game is stopped at kMaxPieces (counter capped = 1): a taller stack is no longer a careful
// player's. --widths=6.5,9 picks widths, --countries=USA,China countries.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchScene.h"
#include "FrameStats.h"
#include "Target.h"
#include "app/AutoplayBot.h"
#include "data/UserRepository.h"
#include "engine/physics/CompoundCollider.h"
#include "game/GameProgress.h"
#include "game/GroundCatalogue.h"

namespace {

using namespace ZavikBench;

const bool g_hooked = (ZavikBench::g_onAllocation = ZavikBench::CountAllocation, true);

constexpr int kLastDrops = 10;
constexpr int kMaxPieces = 120;
constexpr int kLandingFrames = 120;
int g_games = 8;

// What the frames of one drop were: held (the piece in the hand), falling (released, untouched),
// landing (the 2 s from its first contact: rest test, climb, next spawn).
struct Drop {
  FrameStats held, falling, landing;
};

struct GroundChoice {
  int id;
  float width;
};

// The first ground of each width, in catalogue order.
std::vector<GroundChoice> GroundWidths() {
  std::vector<GroundChoice> out;
  if (auto grounds = Zavik::GroundCatalogue::Load(std::string(ZAVIK_SOURCE_DIR) + "/assets"))
    for (const auto& g : *grounds)
      if (std::none_of(out.begin(), out.end(), [&](auto& c) { return c.width == g.width; }))
        out.push_back({g.id, g.width});
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.width < b.width; });
  return out;
}

int Parts(Zavik::MapPiece* p) {
  auto* c = p->gameObject().GetComponent<engine::CompoundCollider>();
  return c ? int(c->parts().size()) : 1;
}

void BM_RealPlay(benchmark::State& state, const std::string& name,
                 Zavik::Constants::Country country, GroundChoice ground) {
  Game g;
  Zavik::UserRepository().EquipGround(ground.id);
  g.w().mapPieceManager->SetCurrentCountry(country);
  std::FILE* sink = std::fopen("/dev/null", "w");
  Zavik::App::BotConfig config;
  config.carefulPieces = 1 << 20;
  config.out = sink;
  config.games = g_games;
  Zavik::App::AutoplayBot bot(*g.scene, config);

  // Per game: its drops; kept: the last kLastDrops drops of the tallest game so far (the first
  // of equals), and every game's height.
  std::vector<Drop> drops;
  Drop last;
  int tallest = -1;
  std::vector<int> reached;
  bool released = false;              // the newest drop's piece has left the hand
  Zavik::MapPiece* touched = nullptr; // the last piece whose first contact was seen
  size_t landingDrop = 0;
  int sinceContact = kLandingFrames;
  int capped = 0, parts = 0, pieces = 0;
  auto endGame = [&] {
    const int height = g.w().progress->CountScore().Value();
    reached.push_back(height);
    // The last drop is the one that ended the game.
    if (!drops.empty()) drops.pop_back();
    const size_t from = drops.size() > size_t(kLastDrops) ? drops.size() - kLastDrops : 0;
    if (height > tallest) last = {}, tallest = height;
    for (size_t i = from; i < drops.size() && height == tallest; ++i) {
      last.held.Append(drops[i].held);
      last.falling.Append(drops[i].falling);
      last.landing.Append(drops[i].landing);
    }
    for (const auto& p : g.w().mapPieceManager->PieceList())
      if (p) parts += Parts(p.get()), ++pieces;
    drops.clear();
    released = false;
    sinceContact = kLandingFrames;
  };
  for (auto _ : state) {
    int prevState = g.State();
    for (int frame = 0; frame < 60 * 60 * 60 && !bot.finished(); ++frame) {
      const int before = g.State();
      if (before == int(States::GameOver) && prevState != before) endGame();
      prevState = before;
      if (before == int(States::Input) && (drops.empty() || released)) {
        if (g.w().progress->CountScore().Value() >= kMaxPieces) {
          // Taller than careful play goes: ended here, the stack as it stands.
          ++capped;
          drops.emplace_back();
          endGame();
          break;
        }
        drops.emplace_back();
        released = false;
      }
      bot.BeforeFrame();
      Zavik::MapPiece* piece = g.Held();
      const FrameCost cost = MeasureFrame([&] { g.runtime->RunFrame(); });
      FrameStats* into = nullptr;
      if (sinceContact < kLandingFrames) {
        into = &drops[landingDrop].landing;
        ++sinceContact;
      } else if (before == int(States::Input) && g.State() == before && !drops.empty()) {
        into = &drops.back().held;
      } else if (before == int(States::Fall) && piece && !drops.empty() && !piece->IsCollided()) {
        into = &drops.back().falling;
      }
      if (before == int(States::Fall) && piece && !drops.empty()) {
        released = true;
        if (piece != touched && piece->IsCollided()) {
          touched = piece;
          landingDrop = drops.size() - 1;
          sinceContact = 0;
        }
      }
      if (into) into->Add(cost.seconds, cost.allocs);
    }
  }
  std::vector<int> sorted = reached;
  std::sort(sorted.begin(), sorted.end());
  std::string heights;
  for (int h : reached) heights += (heights.empty() ? "" : " ") + std::to_string(h);
  std::fprintf(stderr, "%s: heights reached %s\n", name.c_str(), heights.c_str());
  auto& c = state.counters;
  c["games"] = double(reached.size());
  c["reached_median"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
  c["reached_max"] = sorted.empty() ? 0 : sorted.back();
  c["capped"] = capped;
  c["parts"] = pieces ? double(parts) / pieces : 0;
  c["held_ms"] = last.held.Mean() * 1e3;
  c["falling_ms"] = last.falling.Mean() * 1e3;
  c["landing_mean_ms"] = last.landing.Mean() * 1e3;
  c["landing_max_ms"] = last.landing.Percentile(1.0) * 1e3;
  c["held_allocs"] = last.held.AllocsPerFrame();
  c["falling_allocs"] = last.falling.AllocsPerFrame();
  c["frozen"] = g.physics().stats().frozenBodies;
  c["awake"] = g.physics().stats().awakeBodies;
  ReportTarget(state, "landing p95 ms at reached height", last.landing.Percentile(0.95) * 1e3,
               0.08 * kFrameBudgetMs);
  state.SetIterationTime(1);
  std::fclose(sink);
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> v;
  std::stringstream in(s);
  for (std::string item; std::getline(in, item, ',');) v.push_back(item);
  return v;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> countries{"USA", "Japan", "China"}, widths;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--countries=", 0) == 0)
      countries = Split(a.substr(12));
    else if (a.rfind("--games=", 0) == 0)
      g_games = std::atoi(a.substr(8).c_str());
    else if (a.rfind("--widths=", 0) == 0)
      widths = Split(a.substr(9));
    else
      rest.push_back(argv[i]);
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  for (const std::string& name : countries) {
    Zavik::Constants::Country country = name == "Japan"   ? Zavik::Constants::Country::Japan
                                        : name == "China" ? Zavik::Constants::Country::China
                                                          : Zavik::Constants::Country::USA;
    for (const GroundChoice& ground : GroundWidths()) {
      char w[16];
      std::snprintf(w, sizeof w, "%.1f", ground.width);
      if (!widths.empty() && std::find(widths.begin(), widths.end(), w) == widths.end()) continue;
      const std::string bench = "BM_RealPlay/" + name + "/width_" + w;
      benchmark::RegisterBenchmark(bench.c_str(), BM_RealPlay, bench, country, ground)
          ->UseManualTime()
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  int rargc = static_cast<int>(rest.size());
  benchmark::Initialize(&rargc, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
