/*
 * Builds a battle board for one hub, lets it find card views by card id, and publishes it through
 * the hub's presentation. The lookups hold a reference to the card views, which therefore have to
 * outlive the board.
 */
#include "cards/view/BattleBoardViews.h"

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "cards/view/BattleCardViews.h"
#include "cards/view/CardBehaviour.h"
#include "cards/view/CardDetail.h"

namespace Corvane {

BattleBoardViews::BattleBoardViews(BattleCardViews& cards, BattleBoard::Setup setup)
    : _cards(cards), _setup(std::move(setup)) {}

BattleBoardViews::~BattleBoardViews() = default;

void BattleBoardViews::ShowOn(HeadlessBattle& battle) { ShowOn(battle.Hub()); }

void BattleBoardViews::ShowOn(ClientStateBehaviour& hub) {
  _board = std::make_unique<BattleBoard>(hub, _setup);
  CardViews& views = _cards.Views();
  _board->SetCardViews(
      [&views](int32_t cardId) { return views.View(cardId); },
      [&views](int32_t cardId) { return engine::Ref<CardBehaviour>(views.DetailView(cardId)); });
  // Changes a copy of the current set, so card views published earlier stay in place.
  BattlePresentation::Views shown = hub.Presentation().Current();
  shown.Board = _board.get();
  hub.Presentation().Set(shown);
}

}  // namespace Corvane
