/*
 * Ties the card views to one battle. ShowOn makes the content pools current, gives the views a
 * lookup by living id and this object as their source of battle facts, then publishes them through
 * the hub's presentation. The facts are worked out from the card and hub at each call, so none are
 * stored here.
 */
#include "cards/view/BattleCardViews.h"

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"

namespace Corvane {

BattleCardViews::BattleCardViews(std::vector<ContentTemplate> cards) : _pools(std::move(cards)) {}

BattleCardViews::~BattleCardViews() = default;

std::vector<std::string> BattleCardViews::CardFolders(const std::string& streamingAssets) {
  return {streamingAssets + "/cards", streamingAssets + "/cards/starter", streamingAssets + "/cardfaces"};
}

void BattleCardViews::ShowOn(HeadlessBattle& battle) { ShowOn(battle.Hub()); }

void BattleCardViews::ShowOn(ClientStateBehaviour& hub) {
  _hub = &hub;
  ICardPools::SetCurrent(&_pools);
  // The lambda holds its own copy of the hub pointer, so the hub has to live as long as the lookup
  // is used.
  _views.SetCards([hub = _hub](int32_t cardId) { return hub->NetState().FindNetObject<NetCard>(cardId); });
  _views.SetFacts(this);
  BattlePresentation::Views views = hub.Presentation().Current();
  views.Cards = &_views;
  hub.Presentation().Set(views);
}

bool BattleCardViews::CanBeCast(const NetCard& card) const {
  const auto* client = dynamic_cast<const ClientCard*>(&card);
  return client && client->CanBeCast();
}

bool BattleCardViews::OwnerHasBoardView(const NetCard& card) const { return card.Player() != nullptr; }

bool BattleCardViews::OwnerIsLocal(const NetCard& card) const {
  const NetPlayer* owner = card.Player();
  const ClientPlayer* local = _hub ? _hub->LocalPlayer().get() : nullptr;
  // A card without an owner is not local, and neither is any card before ShowOn or while the hub
  // has no local player.
  return owner && local && owner->LivingID() == local->LivingID();
}

void BattleCardViews::ShowPointOfInterest(const engine::Ref<engine::Component>& point, bool shown) const {
  if (HeroAttention) HeroAttention(point, shown);
}

}  // namespace Corvane
