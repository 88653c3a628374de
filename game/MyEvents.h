#pragma once
// MyEvents: the three messages of the play cycle (landing, end of the spawn
// wait, game over), all on the global broker.

#include "common/BrokerMessage.h"
#include "engine/core/Ref.h"
#include "game/MapPiece.h"

namespace Zavik {

struct MyEvents {
  /// The current piece came to rest during Fall; published by the fall state.
  class MapPieceFallStopEvent
      : public Common::BrokerMessage<MapPieceFallStopEvent, engine::Ref<Zavik::MapPiece>> {
  public:
    /// The piece that has come to rest.
    Zavik::MapPiece* MapPiece() const { return param1.get(); }
  };
  /// 0.5 s after a spawn; published by the spawn state.
  class PieceSpawnWaitEndEvent : public Common::BrokerMessage<PieceSpawnWaitEndEvent> {};
  /// A collider entered the game-over area.
  class GameOverEvent : public Common::BrokerMessage<GameOverEvent> {};
};

} // namespace Zavik
