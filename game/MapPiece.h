#pragma once
// MapPiece: one region of the selected country as a solid body. Held
// (kinematic) while the player moves and turns it, released to physics, and
// judged at rest once it has touched something and all but stopped.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/BrokerMessage.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/Constants.h"
#include "game/StateSetting.h"

namespace engine {
class Rigidbody;
class MeshRenderer;
class TextMesh3D;
class TrailEffect;
} // namespace engine

namespace Zavik {

class MapPiece : public engine::Component {
public:
  /// A piece was spawned (last step of Spawn).
  class OnSpawnEvent : public Common::BrokerMessage<OnSpawnEvent, engine::Ref<Zavik::MapPiece>> {
  public:
    Zavik::MapPiece* MapPiece() const { return param1.get(); }
  };
  /// A piece was released (first step of Fall).
  class OnFallEvent : public Common::BrokerMessage<OnFallEvent> {};
  /// A piece's first contact since its spawn was with the ground or another piece.
  class FirstCollisionEvent : public Common::BrokerMessage<FirstCollisionEvent> {};

  static constexpr float MASS_RATE = 0.1f;
  /// Squared speed below which a piece that has touched something counts as at rest.
  static constexpr float REST_SQR_SPEED = 0.001f;
  /// One turn: degrees about the local z axis, and its duration.
  static constexpr float ROTATE_DEGREES = -30.0f;
  static constexpr float ROTATE_SECONDS = 0.1f;
  static constexpr float SPAWN_GROW_SECONDS = 0.5f;
  /// World scale the label's lossy-scale rule is given.
  static constexpr float LABEL_SCALE = 0.03f;
  /// A label's capital letters are never drawn smaller on screen than this share of the
  /// screen's width (27 pixels on a 1080-wide screen); a name that does not fit its piece at
  /// that size is replaced by the region's short form.
  static constexpr float LABEL_MIN_CAP_SCREEN_SHARE = 0.025f;
  /// The label grows up to this many times its smallest size while the outline has room.
  static constexpr float LABEL_MAX_SIZE_RATIO = 2.0f;

  /// A piece's outline in its local x-y: closed rings around its origin.
  using Outline = std::vector<std::vector<engine::Vec2>>;

  /// The piece's body (set on the template).
  engine::Ref<engine::Rigidbody> rigidBody;
  /// Renderer of the region's mesh (set on the template); its world bounds give the mass.
  engine::Ref<engine::MeshRenderer> meshRenderer;
  /// The region's outline (set on the template), which the label is fitted into.
  std::shared_ptr<const Outline> outline;

  /// Stores the region and the label, places the label, sets the mass and switches the trail
  /// off. Called once, right after the template and the label were instantiated.
  void Init(const Zavik::StateSetting& setting, engine::TextMesh3D* text, float textPosZ);
  /// Holds the piece at (0, p.y, 0), unturned and kinematic, growing in from scale 0.
  void Spawn(engine::Vec3 p);
  /// Releases the piece to physics.
  void Fall();
  /// True once the piece has touched something and its squared speed is below 0.001; then the
  /// label shows the region's name and the trail stops.
  bool IsFallFinished();
  /// Starts one turn of -30 degrees about the local z axis over 0.1 s; ignored while turning.
  void Rotate();
  /// Freezes the piece where it is (kinematic again).
  void Stop();
  /// Takes a piece that fell off the stack out of sight: frozen just below the ground's edge it
  /// would peek out under the result screen's footer. Its mesh, label and trail go dark; it
  /// stays in the game's list until the pieces are cleared.
  void HideFallen();

  /// The display name of a region: the translation of "<Country>/<stateNameKey>".
  static std::string GetName(Constants::Country country, std::string_view stateNameKey);
  /// The region's short form (postal code, name without its suffix …): the translation of
  /// "Short/<Country>/<stateNameKey>", or the display name when there is none.
  static std::string GetShortName(Constants::Country country, std::string_view stateNameKey);

  /// What a label shows and how large.
  struct LabelChoice {
    std::string text;
    float fontSize = 0;
    bool shortForm = false;
    /// Whether the text lies inside the outline (else it reaches over the coast).
    bool inside = false;
  };
  /// The label for a piece of `outline`: `name` as large as it fits from `minFontSize` up to
  /// LABEL_MAX_SIZE_RATIO times that, else `shortName` likewise, else `shortName` at
  /// `minFontSize` reaching over the coast. Never smaller than `minFontSize`. `labelToPiece` turns
  /// label units into outline units.
  static LabelChoice ChooseLabel(const Outline& outline, std::string_view name,
                                 std::string_view shortName, float minFontSize, float labelToPiece,
                                 bool bold = true);
  /// The font size whose capitals are `capHeight` world units high on a label whose units are
  /// `labelWorldScale` world units.
  static float FontSizeForCapHeight(float capHeight, float labelWorldScale, bool bold = true);
  /// Whether a w x h rectangle centred on the origin lies inside `outline` (with a little air).
  static bool LabelFits(const Outline& outline, engine::Vec2 size);
  /// "[ピース]<StateID>,".
  std::string ToString() const;

  /// The region's catalogue entry (set by Init).
  const Zavik::StateSetting& StateSetting() const { return stateSetting; }
  int ID() const { return stateSetting.StateID; }
  /// True once the piece has had a contact since its last spawn.
  bool IsCollided() const { return isCollided; }
  /// How hard the first contact since the last spawn was: the speed, m/s, at which the two
  /// bodies approached along the contact normal just before it; 0 before any contact.
  float FirstImpactSpeed() const { return firstImpactSpeed; }
  /// The label, or nullptr.
  engine::TextMesh3D* TextName() const { return textName.get(); }
  /// The grow-in target: the local scale when initialised.
  engine::Vec3 InitialScale() const { return initialScale; }

  void OnCollisionEnter(const engine::Collision& collision) override;

private:
  void CalculateMass();
  /// Shows `name` on the label, as large as the outline allows, or `shortName` where the name
  /// would be too small to read.
  void ShowLabel(std::string_view name, std::string_view shortName);
  /// Shows the region's name (or its short form) in the language shown now.
  void ShowRegionName();

  bool isCollided = false;
  /// The label shows the region's name (not the "?" of a region not yet collected).
  bool showingName = false;
  float firstImpactSpeed = 0;
  engine::Ref<engine::TextMesh3D> textName;
  engine::Tween rotateTweener;
  engine::Vec3 initialScale{1, 1, 1};
  engine::Ref<engine::TrailEffect> trailEffect;
  Zavik::StateSetting stateSetting;
};

} // namespace Zavik
