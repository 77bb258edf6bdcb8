#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/graphs/BlackboardTestWorld.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/KeywordExtensions.h"
#include "battle/state/NetGameState.h"
#include "battle/state/NetPlayer.h"
#include "common/BattleEnums.h"
#include "common/CardEnums.h"

namespace Corvane::Test {

using BattleWorld = BlackboardTestWorld;

// One keyword grant of a test list (tick type none, timing Beginning).
struct KeywordGrant {
  SharedConstants::KeyWords keyword;
  int32_t source = -1;
  int32_t magnitude = 0;
  bool permanent = false;
  bool infinite = false;
  bool consumed = false;
  int32_t timer = -1;
  bool removeWithSource = false;
};
KeywordList KeywordListOf(const std::vector<KeywordGrant>& grants);

// Concrete kinds of the abstract battle objects, as a client kind would be.
class TestPawn final : public NetPawn {};
class TestArtifact final : public NetArtifact {};

// A battle state whose main phase the test sets.
class TestGameState final : public NetGameState {
 public:
  SharedConstants::MainStatePhase Phase = SharedConstants::MainStatePhase::Main;
  SharedConstants::MainStatePhase MainState() const override { return Phase; }

  // A registered player with a variable map, appended to Players.
  std::shared_ptr<NetPlayer> AddPlayer(int32_t id, const std::string& hero = "hero");
  // Registered objects owned by the player, with a map; a card goes to the
  // end of the zone, a pawn or artifact to the end of its ground.
  std::shared_ptr<NetCard> AddCard(NetPlayer& owner, int32_t id, const std::string& guid,
                                   SharedConstants::CardLocation zone = SharedConstants::CardLocation::Hand);
  std::shared_ptr<TestPawn> AddPawn(NetPlayer& owner, int32_t id, const std::string& guid, int32_t power,
                                    int32_t health, int32_t turnSpawned = 0);
  std::shared_ptr<TestArtifact> AddArtifact(NetPlayer& owner, int32_t id, const std::string& guid, int32_t uses);

 private:
  std::shared_ptr<NetPlayer> Owner(NetPlayer& p) const;
};

}  // namespace Corvane::Test
