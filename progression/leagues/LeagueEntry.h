#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// One row of the league screen's list: the league's name, threshold, art
// and highlight. The highlight is hidden when the row is created. Every
// element may be absent. Main thread only.
class LeagueEntry : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> LeagueIcon, LeagueImageBackground, LeagueCurrentHighlight, LeagueRewardInset;
  engine::Ref<engine::TextGraphic> LeagueName, LeaguePoint;

  // The points text reads the threshold followed by "+" (300 reads "300+").
  void PopulateLeagueEntry(const std::string& leagueName, int32_t leaguePoint,
                           const engine::Ref<engine::Material>& leagueHighlight,
                           const engine::Ref<engine::Sprite>& leagueBackground,
                           const engine::Ref<engine::Sprite>& leagueIcon,
                           const engine::Color& leagueInsetColor);
  void SetHighlightActive(bool active);

 protected:
  void Awake() override { SetHighlightActive(false); }

  BOOST_DESCRIBE_CLASS(LeagueEntry, (engine::Behaviour),
                       (LeagueIcon, LeagueImageBackground, LeagueCurrentHighlight, LeagueRewardInset,
                        LeagueName, LeaguePoint),
                       (), ())
};

// The chest panel inside a league row. A click, when the panel holds a chest
// id that may be claimed, raises OnChestClaimed once. Every element may be
// absent. Main thread only.
class ChestEntry : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> ChestIcon, CurrentChestHighlight, ChestBackgroundDefault, ChestBackgroundCurrent,
      ChestBackgroundToCollect;
  engine::Ref<engine::TextGraphic> ChestName, ChestStatus, ChestRewards;
  std::string chestId;
  std::string leagueName;
  bool canClaimChest = false;
  // With the chest id and the league key.
  engine::Event<const std::string&, const std::string&> OnChestClaimed;

  void PopulateChestUI(const std::string& chestName, const engine::Ref<engine::Sprite>& chestIcon,
                       const std::string& chestRewards, const std::string& chestStatus);
  void SetBackgroundImages(bool isCurrent, bool isCollectible);
  void OnClicked();

  BOOST_DESCRIBE_CLASS(ChestEntry, (engine::Behaviour),
                       (ChestIcon, CurrentChestHighlight, ChestBackgroundDefault, ChestBackgroundCurrent,
                        ChestBackgroundToCollect, ChestName, ChestStatus, ChestRewards, chestId, leagueName,
                        canClaimChest),
                       (), ())
};

}  // namespace Corvane
