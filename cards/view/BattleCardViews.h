#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/state/export/ContentTemplate.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardViews.h"
#include "cards/view/ContentCardPools.h"

namespace Corvane {

class ClientStateBehaviour;
class HeadlessBattle;

// The card views a running client shows a battle's cards through: the card
// views over the content set's card pools, bound to one battle's hub (its
// cards by living id, its castability for the glows). ShowOn makes the
// pools the current ones and sets the views on the hub; the object must
// outlive the battle. Main thread only.
class BattleCardViews final : private ICardBattleFacts {
 public:
  explicit BattleCardViews(std::vector<ContentTemplate> cards);
  ~BattleCardViews() override;
  BattleCardViews(const BattleCardViews&) = delete;
  BattleCardViews& operator=(const BattleCardViews&) = delete;

  // The card files a client with this built content folder reads.
  static std::vector<std::string> CardFolders(const std::string& streamingAssets);

  void ShowOn(HeadlessBattle& battle);
  // The same on a battle hub of the running client, before it enters the battle.
  void ShowOn(ClientStateBehaviour& hub);
  CardViews& Views() { return _views; }
  // Where the cards' points of interest go: the heroes' views of the
  // battle (shown true, taken off false). Unset, no hero looks at a card.
  std::function<void(const engine::Ref<engine::Component>&, bool)> HeroAttention;

 private:
  bool CanBeCast(const NetCard& card) const override;
  bool OwnerHasBoardView(const NetCard& card) const override;
  bool OwnerIsLocal(const NetCard& card) const override;
  void ShowPointOfInterest(const engine::Ref<engine::Component>& point, bool shown) const override;

  ContentCardPools _pools;
  CardViews _views;
  ClientStateBehaviour* _hub = nullptr;
};

}  // namespace Corvane
