/*
 * Builds small battle states for tests: players, cards, pawns and artifacts under ids the test
 * picks, plus keyword lists from short descriptions. A player comes first, since the other
 * builders take one as owner and pass SetPlayer a shared pointer to it. Each object gets its own
 * new variable map, so a value set on one does not show on another.
 */
#include "battle/state/BattleStateTestSupport.h"
#include "common/GraphNames.h"

namespace Corvane::Test {

KeywordList KeywordListOf(const std::vector<KeywordGrant>& grants) {
  KeywordList list;
  for (const auto& g : grants) {
    list.push_back(std::make_shared<KeywordModel>(
        g.keyword, g.infinite, g.magnitude, g.timer, SharedConstants::PlayerType::None,
        SharedConstants::TurnBoundary::Beginning, g.permanent, false, g.source, g.removeWithSource, false));
    // The constructor call above does not carry the consumed flag, so it is set on the model just
    // added.
    list.back()->IsConsumed = g.consumed;
  }
  return list;
}

std::shared_ptr<NetPlayer> TestGameState::Owner(NetPlayer& p) const {
  // The player must already be held by a shared pointer, as one from AddPlayer is; otherwise
  // shared_from_this throws std::bad_weak_ptr.
  return std::static_pointer_cast<NetPlayer>(p.shared_from_this());
}

std::shared_ptr<NetPlayer> TestGameState::AddPlayer(int32_t id, const std::string& hero) {
  auto p = CreateNetObject<NetPlayer>(id);
  p->SetDefinition(hero);
  p->BBVariables = std::make_shared<BBVariables>();
  Players.push_back(p);
  return p;
}

std::shared_ptr<NetCard> TestGameState::AddCard(NetPlayer& owner, int32_t id, const std::string& guid,
                                                SharedConstants::CardLocation zone) {
  auto c = CreateNetObject<NetCard>(id);
  c->SetDefinition(guid);
  c->SetPlayer(Owner(owner));
  c->BBVariables = std::make_shared<BBVariables>();
  // Every card starts typed as a creature; a test that needs another type has to overwrite this
  // entry.
  c->BBVariables->SetValue(SharedConstants::CardTypeString, SharedConstants::CardType::Creature);
  c->MoveCardToZone(zone);
  return c;
}

std::shared_ptr<TestPawn> TestGameState::AddPawn(NetPlayer& owner, int32_t id, const std::string& guid, int32_t power,
                                                 int32_t health, int32_t turnSpawned) {
  auto p = CreateNetObject<TestPawn>(id);
  p->SetDefinition(guid);
  p->SetPlayer(Owner(owner));
  p->BBVariables = std::make_shared<BBVariables>();
  p->SetTurnSpawned(turnSpawned);
  p->SetCanonPower(power);
  p->SetCanonHealth(health);
  p->SetHealth(health);
  owner.PawnGround.push_back(p);
  return p;
}

std::shared_ptr<TestArtifact> TestGameState::AddArtifact(NetPlayer& owner, int32_t id, const std::string& guid,
                                                         int32_t uses) {
  auto a = CreateNetObject<TestArtifact>(id);
  a->SetDefinition(guid);
  a->SetPlayer(Owner(owner));
  a->BBVariables = std::make_shared<BBVariables>();
  // Uses are kept as health: with uses 3 both the canon and the current value are 3.
  a->SetCanonHealth(uses);
  a->SetHealth(uses);
  owner.ArtifactGround.push_back(a);
  return a;
}

}  // namespace Corvane::Test
