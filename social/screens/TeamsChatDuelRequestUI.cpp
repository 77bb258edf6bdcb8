/*
 * Fills the chat row of a friendly duel and passes its id on when the battle button is clicked.
 * Configure stores the id and OnBattleButton reads it at the click, so a reused row accepts the
 * duel it was last given.
 */
#include "social/screens/TeamsChatDuelRequestUI.h"

#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "social/screens/RequestDuelChatMenu.h"
#include "social/screens/TeamsHUDRefs.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsChatDuelRequestUI, engine::Behaviour);

namespace Corvane::UI::Teams {

void TeamsChatDuelRequestUI::Start() {
  // Registered here and not in Configure, so that filling the row again does not add a second
  // listener.
  if (_battleButton) _battleButton->onClick.AddListener(this, &TeamsChatDuelRequestUI::OnBattleButton);
}

void TeamsChatDuelRequestUI::OnBattleButton() {
  using Corvane::Scripts::UI::Teams::FriendlyDuel::RequestDuelChatMenu;
  // The menu is looked up at each click; if none is found, the click does nothing.
  if (auto menu = DynamicRef<>::FindByType<RequestDuelChatMenu>()) menu->AcceptDuel(_requestDuelId);
}

void TeamsChatDuelRequestUI::Configure(const std::string& duelId, const std::string& username,
                                       engine::Ref<engine::Sprite> wayriderPortrait, DateTime timeStamp,
                                       bool developer, bool betaUser) {
  _requestDuelId = duelId;
  if (_username) TeamsHUDRefs::SetPlayerName(*_username, username, developer, betaUser);
  if (_wayrderIcon) _wayrderIcon->SetSprite(std::move(wayriderPortrait));
  if (_duelTimestamp) _duelTimestamp->SetText(TeamsHUDRefs::GetLocalizedTimestamp(timeStamp));
}

}  // namespace Corvane::UI::Teams
