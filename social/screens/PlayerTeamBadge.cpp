/*
 * Keeps a badge image in step with a player's badge id, from binding until unbinding.
 */
#include "social/screens/PlayerTeamBadge.h"

#include "battle/state/ClientPlayer.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Image.h"

ENGINE_TYPE(Corvane::PlayerTeamBadge, Corvane::PlayerDataBinder);

namespace Corvane {

void PlayerTeamBadge::BindToPlayer(const std::shared_ptr<ClientPlayer>& player) {
  if (!player) return;
  // The current id is applied by hand, and the subscription then covers later changes.
  ChangeBadgeImage(player->TeamBadgeID());
  player->OnSetTeamBadgeId.Add(this, &PlayerTeamBadge::ChangeBadgeImage);
}

void PlayerTeamBadge::UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) {
  if (player) player->OnSetTeamBadgeId.Remove(this, &PlayerTeamBadge::ChangeBadgeImage);
}

void PlayerTeamBadge::ChangeBadgeImage(const std::string& badgeId) {
  const bool hasTeam = !badgeId.empty();
  // The container follows the id even when there is no image to fill.
  if (TeamBadgeContainer) TeamBadgeContainer->SetActive(hasTeam);
  if (!hasTeam || !BadgeImage) return;
  if (!TeamsBadgeSettings) {
    // Without settings the picture is cleared, so a previous badge does not remain.
    BadgeImage->SetSprite({});
    return;
  }
  BadgeImage->SetSprite(TeamsBadgeSettings->GetTeamsBadgeEntry(badgeId)->Sprite);
}

}  // namespace Corvane
