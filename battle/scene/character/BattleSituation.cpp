/*
 * Answers the hero characters' questions by reading the battle hub anew on each call, with nothing
 * cached, so an object made before the first turn stays usable later.
 */
#include "battle/scene/character/BattleSituation.h"

#include <stdexcept>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/NetPlayer.h"

namespace Corvane {
namespace {

class HubSituation final : public IBattleSituation {
 public:
  explicit HubSituation(engine::Ref<ClientStateBehaviour> hub) : _hub(std::move(hub)) {}
  bool LocalPlayerIsActive() const override {
    return _hub && _hub->LocalPlayer() && _hub->LocalPlayer()->IsActivePlayer;
  }
  SharedConstants::MainStatePhase Phase() const override {
    return _hub ? _hub->MainPhase() : SharedConstants::MainStatePhase::Init;
  }
  int32_t CurrentTurnAttackers() const override {
    if (!_hub) return 0;
    // CurrTurnPlayer throws when there is no current player to look up; catching only out_of_range
    // turns that state into 0 attackers and lets other errors through.
    try {
      return static_cast<int32_t>(_hub->NetState().CurrTurnPlayer().AttackingPawns.size());
    } catch (const std::out_of_range&) {
      return 0;  // before the first turn
    }
  }

 private:
  engine::Ref<ClientStateBehaviour> _hub;
};

}  // namespace

std::shared_ptr<IBattleSituation> HubBattleSituation(engine::Ref<ClientStateBehaviour> hub) {
  return std::make_shared<HubSituation>(std::move(hub));
}

}  // namespace Corvane
