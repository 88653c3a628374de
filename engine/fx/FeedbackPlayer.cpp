#include "engine/fx/FeedbackPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/fx/FeedbackParticle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

// Cosmetic randomness has its own generator: drawing from engine::Random would make a seeded
// game's piece order depend on how many particles were spawned.
constexpr std::minstd_rand::result_type kParticleSeed = 0x5eed;
std::minstd_rand& ParticleRng() {
  static std::minstd_rand rng(kParticleSeed);
  return rng;
}
const bool kRegistered =
    ProcessState::Register("fx.FeedbackPlayer.rng", [] { ParticleRng().seed(kParticleSeed); });
float Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(ParticleRng());
}

// Mostly outwards and upwards, like debris thrown off an impact.
Vec3 BurstDirection() {
  float yaw = Uniform(0.0f, 2.0f * std::numbers::pi_v<float>);
  float up = Uniform(0.2f, 1.0f);
  float flat = std::sqrt(1.0f - up * up);
  return {flat * std::cos(yaw), up, flat * std::sin(yaw)};
}

// Swells first, then rings down to nothing by t = 1.
float PunchCurve(float t) {
  return std::sin(t * 3.0f * std::numbers::pi_v<float>) * (1.0f - t);
}

} // namespace

FeedbackPlayer& FeedbackPlayer::Add(FeedbackStep step) {
  steps.push_back(std::move(step));
  return *this;
}

void FeedbackPlayer::PlayFeedbacks() {
  PlayFeedbacks(transform().position(), 1.0f);
}

void FeedbackPlayer::PlayFeedbacks(Vec3 position, float intensity) {
  if (!(intensity > 0)) return;
  for (const FeedbackStep& s : steps) {
    if (s.delay > 0)
      pending_.push_back({s, clock_ + s.delay, position, intensity});
    else
      Run(s, position, intensity);
  }
}

void FeedbackPlayer::Run(const FeedbackStep& step, Vec3 position, float intensity) {
  switch (step.kind) {
  case FeedbackStep::Kind::ParticleBurst:
    SpawnBurst(step, position, intensity);
    break;
  case FeedbackStep::Kind::ScalePunch:
    StartPunch(step, intensity);
    break;
  case FeedbackStep::Kind::Vibration:
    Haptics::Play(step.duration, std::min(step.strength * intensity, 1.0f));
    break;
  case FeedbackStep::Kind::Sound:
    if (AudioSource* src = soundSource())
      src->PlayOneShot(step.clip, std::min(step.volume * intensity, 1.0f));
    break;
  }
}

void FeedbackPlayer::SpawnBurst(const FeedbackStep& step, Vec3 position, float intensity) {
  int n = std::max(1, static_cast<int>(std::lround(step.count * intensity)));
  Scene& scene = gameObject().scene();
  for (int i = 0; i < n; ++i) {
    GameObject* p = scene.CreateGameObject("FeedbackParticle", nullptr, false);
    p->transform().SetPosition(position);
    p->transform().SetLocalScale(Vec3::One() * step.size);
    Vec3 v = BurstDirection() * (step.speed * intensity * Uniform(0.6f, 1.0f));
    p->AddComponent<FeedbackParticle>(v, step.duration, step.gravity, step.color);
    p->AddComponent<MeshRenderer>(Primitives::Cube(), Material{step.color, true});
    p->SetActive(true); // wakes once fully built, its renderer included
  }
}

void FeedbackPlayer::StartPunch(const FeedbackStep& step, float intensity) {
  Transform* t = step.target.get();
  if (!t || step.duration <= 0) return;
  // A punch over a running one must start from the resting scale, not the swollen one.
  auto same = std::find_if(punches_.begin(), punches_.end(),
                           [&](const Punch& p) { return p.target == step.target; });
  Vec3 base = same != punches_.end() ? same->baseScale : t->localScale();
  if (same != punches_.end()) punches_.erase(same);
  punches_.push_back({step.target, base, step.amount * intensity, step.duration, 0});
}

void FeedbackPlayer::AdvancePunches(float dt) {
  for (auto it = punches_.begin(); it != punches_.end();) {
    Transform* t = it->target.get();
    if (!t) {
      it = punches_.erase(it);
      continue;
    }
    it->age += dt;
    float k = std::min(it->age / it->duration, 1.0f);
    t->SetLocalScale(it->baseScale * (1.0f + it->amount * PunchCurve(k)));
    if (k >= 1.0f) {
      t->SetLocalScale(it->baseScale);
      it = punches_.erase(it);
    } else {
      ++it;
    }
  }
}

void FeedbackPlayer::Update() {
  float dt = Time::deltaTime();
  clock_ += dt;
  // Steps are taken out before running: a step may play this player again and grow the queue.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= clock_) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (const Pending& p : due) Run(p.step, p.position, p.intensity);
  AdvancePunches(dt);
  if (pending_.empty()) clock_ = 0; // keeps the clock small: due times are relative to it
}

void FeedbackPlayer::SettleAll() {
  pending_.clear();
  for (const Punch& p : punches_)
    if (Transform* t = p.target.get()) t->SetLocalScale(p.baseScale);
  punches_.clear();
}

void FeedbackPlayer::StopFeedbacks() {
  SettleAll();
  Haptics::Stop();
}

void FeedbackPlayer::OnDisable() {
  // A disabled player must not leave its target swollen; a rumble in flight is left to end.
  SettleAll();
}

AudioSource* FeedbackPlayer::soundSource() {
  if (!sound_) {
    AudioSource* src = gameObject().GetComponent<AudioSource>();
    if (!src) {
      src = gameObject().AddComponent<AudioSource>();
      src->hideFlags = HideFlags::HideAndDontSave;
    }
    sound_ = src;
  }
  return sound_.get();
}

} // namespace engine
