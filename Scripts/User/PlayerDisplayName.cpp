/*
 * Ties a label to its player's name event: BindToPlayer finds the text, shows the name and
 * subscribes, and UnbindFromPlayer removes that same subscription, so it must be given the same
 * player.
 */
#include "Scripts/User/PlayerDisplayName.h"

#include "Scripts/User/IsDeveloperSettings.h"
#include "battle/state/ClientPlayer.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::PlayerDisplayName, Corvane::PlayerDataBinder);

namespace Corvane {

void PlayerDisplayName::BindToPlayer(const std::shared_ptr<ClientPlayer>& player) {
  _text = gameObject().GetComponent<engine::TextGraphic>();
  if (!player) return;
  // The event tells of later changes, so the current name is written here.
  ChangeDisplayName(player->DisplayName(), player->IsDeveloper(), player->IsBetaUser());
  player->OnSetDisplayName.Add(this, &PlayerDisplayName::ChangeDisplayName);
}

void PlayerDisplayName::UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) {
  if (player) player->OnSetDisplayName.Remove(this, &PlayerDisplayName::ChangeDisplayName);
}

void PlayerDisplayName::ChangeDisplayName(const std::string& displayName, bool isDeveloper, bool isBetaUser) {
  // On an object without a text, name changes are ignored.
  if (_text) IsDeveloperSettings::ShowStyledName(*_text, displayName, isDeveloper, isBetaUser);
}

}  // namespace Corvane
