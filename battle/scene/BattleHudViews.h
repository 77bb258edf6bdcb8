#pragma once

#include "engine/Object.h"

namespace Corvane {

class BattleHud;
class ClientStateBehaviour;

// The HUD a running client shows a battle with, built on the hub's world and
// set on the hub as its pass-button and banner views (its other views stay):
//   BattleHud       the HUD and the scene's interface registry
//     PassButton    the phase button, its caption ("Caption") and the turn timer
//     Banner        the centre banner: text, shadow, long and short timelines
//     Board         the tooltip and notice panel ("Message": image and text)
//     GameHistory   the history panel ("Items") and its item templates
// The history's item templates, one per entry kind the server names:
// "PlayerTurnBegin" (int "TurnNumber"), "PlayCard" (text "CardID"),
// "ActivateWRPower" (text "Name") and "Combat"; an entry of another kind is
// skipped with the panel's log line. The objects belong to the battle's
// world and go with it; the HUD then takes itself off the hub. Before the
// battle is entered. Main thread only.
engine::Ref<BattleHud> ShowBattleHud(ClientStateBehaviour& hub);

}  // namespace Corvane
