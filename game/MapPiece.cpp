/*
 * Carries a region's piece through its life: set up once, held and growing at the spawn point,
 * dropped, then polled until it rests. MapPieceManager calls Init on a new instance and then
 * Spawn, and that order matters because Spawn sets the scale to zero while Init needs the full
 * scale for the mass, the label and the grow-in target. The first contact sets isCollided, without
 * which IsFallFinished stays false. The label code turns the smallest readable capital height into
 * a font size and tests text boxes against the outline. Global events tell listeners such as the
 * fall line about spawn, release and first contact.
 */
#include "game/MapPiece.h"

#include <algorithm>
#include <cmath>

#include "common/TransformExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextForm.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reactive/Lifetime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextFit.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TrailEffect.h"
#include "engine/tween/Tweens.h"
#include "game/MapPieceManager.h"

namespace Zavik {

namespace {
// The approach speed along the contact's normal, the strongest over its points (they share the
// bodies' velocities, but a compound's parts may report different normals). Sliding along a
// surface is no impact.
float ImpactSpeed(const engine::Collision& c) {
  const engine::Vec3 v = c.relativeVelocity;
  float best = 0;
  for (int i = 0; i < c.contactCount; ++i) {
    const engine::Vec3 n = c.GetContact(i).normal;
    // The absolute value makes the result independent of which way the normal points: velocity (3,
    // -4, 0) against normal (0, 1, 0) gives 4. With no contact points the result stays 0.
    best = std::max(best, std::abs(engine::Dot(v, n)));
  }
  return best;
}
} // namespace

void MapPiece::Init(const Zavik::StateSetting& setting, engine::TextMesh3D* text, float textPosZ) {
  initialScale = transform().localScale();
  stateSetting = setting;
  textName = text;
  if (text) {
    engine::Transform& label = text->transform();
    label.SetLocalPosition({0, 0, textPosZ});
    label.SetLocalEulerAngles({0, 180, 0});
    // ShowLabel later reads the resulting local scale as its conversion factor, so this has to run
    // before Spawn shrinks the piece to zero.
    TransformExtension::SetLossyScale(label, {LABEL_SCALE, LABEL_SCALE, LABEL_SCALE});
  }
  CalculateMass();
  // A name on the label follows the language: pieces already stacked are relabelled when the
  // player switches it mid-game (a "?" stays a "?").
  engine::AddTo(
      engine::Localization::OnLanguageChangedAsObservable().Subscribe([this](const std::string&) {
        if (showingName) ShowRegionName();
      }),
      *this);
  trailEffect = GetComponent<engine::TrailEffect>();
  if (trailEffect) trailEffect->SetEnabled(false);
}

// The mass grows with the sum of the bounds' edges, not with the volume: a 2 x 3 x 1 box gives 6 *
// 0.1 = 0.6. The bounds are in world space, so the piece must still have its full scale here.
void MapPiece::CalculateMass() {
  if (!rigidBody || !meshRenderer) return;
  const engine::Vec3 size = meshRenderer->bounds().size();
  const float mass = (size.x + size.y + size.z) * MASS_RATE;
  rigidBody->SetMass(mass);
  engine::Log::Info(std::to_string(stateSetting.StateID) +
                    " mass:" + engine::TextForm::Float(mass));
}

void MapPiece::Spawn(engine::Vec3 p) {
  transform().SetPosition({0, p.y, 0});
  if (rigidBody) rigidBody->SetIsKinematic(true);
  transform().SetLocalRotation(engine::Quat::Identity());
  if (rigidBody) {
    rigidBody->SetVelocity({});
    rigidBody->SetAngularVelocity({});
  }
  if (textName) {
    // The collection record is the one the piece manager loaded.
    MapPieceManager* pieces = MapPieceManager::I();
    IMapPieceCollection* collection = pieces ? pieces->collectionManager.get() : nullptr;
    // Without a manager or a collection record the region counts as not collected and shows "?".
    const bool collected =
        collection && collection->IsCollected(stateSetting.Country, stateSetting.StateID);
    if (collected) {
      ShowRegionName();
    } else {
      // Cleared so that a language change while the piece is held does not reveal the name.
      showingName = false;
      ShowLabel("?", "?");
    }
  }
  // A held piece hardly moves, so a flag left over from an earlier contact would let
  // IsFallFinished report it as landed at once.
  isCollided = false;
  firstImpactSpeed = 0;
  transform().SetLocalScale({0, 0, 0});
  engine::tween::Scale(&transform(), initialScale, SPAWN_GROW_SECONDS)
      .SetEase(engine::Ease::OutBounce)
      .SetGameClock();
  // Published last because listeners read the piece at once: the fall line takes its position
  // inside the handler.
  OnSpawnEvent::Instance(this).PublishGlobal();
}

void MapPiece::Fall() {
  OnFallEvent::Instance().PublishGlobal();
  if (rigidBody) rigidBody->SetIsKinematic(false);
  if (trailEffect) trailEffect->SetEnabled(true);
}

void MapPiece::OnCollisionEnter(const engine::Collision& collision) {
  if (isCollided) return;
  // Any contact uses up the first one, whatever was touched. If that object has neither tag below,
  // a later touch of the ground publishes nothing.
  isCollided = true;
  firstImpactSpeed = ImpactSpeed(collision);
  const engine::GameObject* other = collision.gameObject;
  if (other &&
      (other->CompareTag(Constants::TAG_GROUND) || other->CompareTag(Constants::TAG_MAP_PIECE)))
    FirstCollisionEvent::Instance().PublishGlobal();
}

bool MapPiece::IsFallFinished() {
  if (!isCollided) return false;
  const engine::Vec3 v = rigidBody ? rigidBody->velocity() : engine::Vec3{};
  // Compares squares to avoid a root: 0.001 is a speed of about 0.03. Written as a negated "less
  // than", so a NaN velocity counts as still moving.
  if (!(v.x * v.x + v.y * v.y + v.z * v.z < REST_SQR_SPEED)) return false;
  if (textName) ShowRegionName();
  if (trailEffect) trailEffect->SetEnabled(false);
  return true;
}

void MapPiece::Rotate() {
  // Ignoring calls during a turn keeps each turn whole, so the angle moves in steps of 30 degrees
  // and twelve turns make a full circle.
  if (rotateTweener.IsPlaying()) return;
  rotateTweener.Kill(false);
  rotateTweener = engine::tween::LocalRotate(&transform(), {0, 0, ROTATE_DEGREES}, ROTATE_SECONDS,
                                             engine::RotateMode::LocalAxisAdd)
                      .SetGameClock();
}

void MapPiece::Stop() {
  if (rigidBody) rigidBody->SetIsKinematic(true);
}

void MapPiece::HideFallen() {
  if (meshRenderer) meshRenderer->SetEnabled(false);
  if (textName) textName->SetEnabled(false);
  if (trailEffect) trailEffect->SetEnabled(false);
}

std::string MapPiece::GetName(Constants::Country country, std::string_view stateNameKey) {
  std::string term(EnumName(country));
  term += '/';
  term += stateNameKey;
  return engine::Localization::Translate(term);
}

std::string MapPiece::GetShortName(Constants::Country country, std::string_view stateNameKey) {
  std::string term = "Short/";
  term += EnumName(country);
  term += '/';
  term += stateNameKey;
  if (engine::Localization::Has(term)) return engine::Localization::Translate(term);
  return GetName(country, stateNameKey);
}

namespace {

// Even-odd test: counts the edges crossed by a ray from p towards +x, over all rings together, so
// a ring inside another cuts a hole. In a square from -1 to 1, (0, 0) crosses only the right edge
// and is inside; (-2, 0) crosses two and is outside.
bool InsideOutline(const MapPiece::Outline& outline, engine::Vec2 p) {
  bool inside = false;
  for (const auto& ring : outline)
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
      const engine::Vec2 a = ring[i], b = ring[j];
      // The first condition also rules out horizontal edges, so the division never sees a zero
      // height. Its strict comparison on both ends counts a vertex shared by two edges once when
      // the ray passes through it.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
  return inside;
}

} // namespace

bool MapPiece::LabelFits(const Outline& outline, engine::Vec2 size) {
  // A little air around the glyphs, so that no letter touches the piece's edge.
  const float hw = size.x * 0.5f * 1.06f + 0.02f, hh = size.y * 0.5f * 1.1f;
  constexpr int kSamples = 8;
  for (int i = 0; i <= kSamples; ++i) {
    // Runs from -1 to 1 in steps of 0.25, giving nine points on each side of the box, corners
    // included.
    const float t = -1 + 2 * static_cast<float>(i) / kSamples;
    for (engine::Vec2 p : {engine::Vec2{t * hw, hh}, engine::Vec2{t * hw, -hh},
                           engine::Vec2{hw, t * hh}, engine::Vec2{-hw, t * hh}})
      if (!InsideOutline(outline, p)) return false;
  }
  // A notch of the coast reaching into the box between the samples.
  for (const auto& ring : outline)
    for (engine::Vec2 v : ring)
      if (std::fabs(v.x) < hw && std::fabs(v.y) < hh) return false;
  return true;
}

float MapPiece::FontSizeForCapHeight(float capHeight, float labelWorldScale, bool bold) {
  // Measured at font size 1 and scaled linearly: 0.02 world units per size unit and a wanted
  // height of 0.2 give size 10.
  const float capPerUnit = engine::TextMesh3D::CapHeight(1.0f, bold) * labelWorldScale;
  return capPerUnit > 0 ? capHeight / capPerUnit : 0;
}

MapPiece::LabelChoice MapPiece::ChooseLabel(const Outline& shape, std::string_view name,
                                            std::string_view shortName, float minFontSize, float k,
                                            bool bold) {
  const float maxFontSize = minFontSize * LABEL_MAX_SIZE_RATIO;
  // A line's box holds the space above capitals and below descenders; the letters' ink is
  // about this share of it.
  constexpr float kInk = 0.78f;
  // With k = 0.1, a 10 x 2 text box is tested as 1.0 x 0.156 in outline units.
  const auto inside = [&](engine::Vec2 s) { return LabelFits(shape, {s.x * k, s.y * k * kInk}); };
  // The full name is tried over its whole size range first, so it wins at the smallest size even
  // where the short form could be larger.
  for (std::string_view text : {name, shortName})
    if (auto fit = engine::TextFit::Largest(text, minFontSize, maxFontSize, inside, bold))
      return {fit->text, fit->fontSize, text != name, true};
  // Too small a piece even for the short form: it reaches over the coast, at the smallest size
  // still readable.
  return {std::string(shortName), minFontSize, true, false};
}

void MapPiece::ShowRegionName() {
  showingName = true;
  const std::string& key = stateSetting.StateNameKey();
  ShowLabel(GetName(stateSetting.Country, key), GetShortName(stateSetting.Country, key));
}

void MapPiece::ShowLabel(std::string_view name, std::string_view shortName) {
  engine::TextMesh3D* label = textName.get();
  if (!label) return;
  // With no outline to fit into, the full text is shown and the font size stays as it was.
  if (!outline || outline->empty()) {
    label->SetText(std::string(name));
    return;
  }
  // Label units to the piece's own units: the label's scale under the piece; the piece's own
  // scale is the one it grows into.
  const float k = label->transform().localScale().x;
  MapPieceManager* pieces = MapPieceManager::I();
  // The fallback gives 0.025 * 9.09, about 0.23 world units, the same as the manager's own value
  // without a camera.
  const float minCap = pieces ? pieces->LabelMinCapHeight() : LABEL_MIN_CAP_SCREEN_SHARE * 9.09f;
  const float minFontSize = FontSizeForCapHeight(minCap, k * initialScale.x, label->bold);
  const LabelChoice choice = ChooseLabel(*outline, name, shortName, minFontSize, k, label->bold);
  label->fontSize = choice.fontSize;
  label->SetText(choice.text);
}

std::string MapPiece::ToString() const {
  return "[ピース]" + std::to_string(stateSetting.StateID) + ",";
}

} // namespace Zavik
