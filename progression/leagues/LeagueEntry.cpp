/*
 * Fills the texts, sprites, material and colour of league rows and chest panels, skipping each
 * element that is not set. Both classes are passive: the caller hands in finished values and
 * neither class fetches data. In ChestEntry the populate and background methods touch the visuals
 * only, so chestId, leagueName and canClaimChest have to be set separately before a click can
 * raise OnChestClaimed.
 */
#include "progression/leagues/LeagueEntry.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::LeagueEntry, engine::Behaviour);
ENGINE_TYPE(Corvane::ChestEntry, engine::Behaviour);

namespace Corvane {

namespace {

void Show(const engine::Ref<engine::Image>& image, bool shown) {
  if (image) image->gameObject().SetActive(shown);
}

}  // namespace

void LeagueEntry::PopulateLeagueEntry(const std::string& leagueName, int32_t leaguePoint,
                                      const engine::Ref<engine::Material>& leagueHighlight,
                                      const engine::Ref<engine::Sprite>& leagueBackground,
                                      const engine::Ref<engine::Sprite>& leagueIcon,
                                      const engine::Color& leagueInsetColor) {
  if (LeagueName) LeagueName->SetText(leagueName);
  if (LeaguePoint) LeaguePoint->SetText(std::to_string(leaguePoint) + "+");
  if (LeagueCurrentHighlight) LeagueCurrentHighlight->SetMaterial(leagueHighlight);
  if (LeagueImageBackground) LeagueImageBackground->SetSprite(leagueBackground);
  if (LeagueIcon) LeagueIcon->SetSprite(leagueIcon);
  if (LeagueRewardInset) LeagueRewardInset->SetColor(leagueInsetColor);
}

void LeagueEntry::SetHighlightActive(bool active) { Show(LeagueCurrentHighlight, active); }

void ChestEntry::PopulateChestUI(const std::string& chestName, const engine::Ref<engine::Sprite>& chestIcon,
                                 const std::string& chestRewards, const std::string& chestStatus) {
  if (ChestName) ChestName->SetText(chestName);
  if (ChestIcon) ChestIcon->SetSprite(chestIcon);
  if (ChestRewards) ChestRewards->SetText(chestRewards);
  if (ChestStatus) ChestStatus->SetText(chestStatus);
}

void ChestEntry::SetBackgroundImages(bool isCurrent, bool isCollectible) {
  Show(CurrentChestHighlight, isCollectible);
  // The default background is the fallback, shown only when neither flag is set. With both flags
  // set, the current and the to-collect backgrounds are both switched on.
  Show(ChestBackgroundDefault, !isCurrent && !isCollectible);
  Show(ChestBackgroundCurrent, isCurrent);
  Show(ChestBackgroundToCollect, isCollectible);
}

void ChestEntry::OnClicked() {
  if (chestId.empty() || !canClaimChest) return;
  // Cleared before the event is raised, so a second click, even one made from inside a handler,
  // stops at the check above. Another claim needs the flag set again.
  canClaimChest = false;
  OnChestClaimed(chestId, leagueName);
}

}  // namespace Corvane
