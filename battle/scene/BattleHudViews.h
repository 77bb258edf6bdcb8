#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace Corvane {

class BattleHud;
class ClientStateBehaviour;
class WayriderInfo;

// The HUD a running client shows a battle with, built on the hub's world and
// set on the hub as its pass-button and banner views (its other views stay):
//   BattleHud       the HUD and, when the battle scene has none, the scene's
//                   interface registry (which then covers the HUD too)
//     SafeArea      the screen's safe area (kept so by its offsetter), holding
//       PassButton  the phase button, its caption ("Caption") and the turn timer,
//                   off screen but for the local player's turns
//       GameHistory the history panel ("Items") and its item templates
//       OptionsButton
//     Banner        the centre banner: text, shadow, long and short timelines
//     Board         the tooltip and notice panel ("Message": image and text)
// The history's item templates, one per entry kind the server names:
// "PlayerTurnBegin" (int "TurnNumber"), "PlayCard" (text "CardID"),
// "ActivateWRPower" (text "Name") and "Combat"; an entry of another kind is
// skipped with the panel's log line. The objects belong to the battle's
// world and go with it; the HUD then takes itself off the hub. Before the
// battle is entered. Main thread only.
engine::Ref<BattleHud> ShowBattleHud(ClientStateBehaviour& hub);

// The heroes' info assets of a folder of hero-info assets, each
// "<hero id>.asset.json" holding {"type": "WayriderInfo", "fields": {...}}
// (the content's downloadable/wayrider_info). A file that is not such an
// asset is left out with its reason added to `problems` (the heroes'
// identities, "CharacterID" assets, are made by the name an info gives in
// {"CharacterID": {"$asset": "Name"}}); a missing folder
// gives none and one problem. The assets live outside every scene.
std::vector<engine::Ref<WayriderInfo>> LoadHeroInfos(const std::filesystem::path& folder,
                                                     std::vector<std::string>& problems);

// Gives a battle run without the application what the running client's
// battle has: the heroes' infos for the opponent's emotes, and the audio
// layer for voice lines, banner sounds and the turn-end sounds (started
// when no one started it). False, with the reason, when the audio layer
// cannot start; the infos are given in any case.
bool ShowBattleHeroesAndSound(BattleHud& hud, std::vector<engine::Ref<WayriderInfo>> infos,
                              std::string& error);

}  // namespace Corvane
