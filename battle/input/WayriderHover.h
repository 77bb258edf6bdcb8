#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/input/BattleUIController.h"

namespace Corvane {

// One emote of the hero avatar's menu as the input model holds it (the
// hero asset's own record is common/Wayrider.h's EmoteDefinition).
struct InputEmote {
  int32_t Event = 0;       // the hero character's event
  std::string LocId;       // button label key
  std::string TextLocId;   // bubble text key
  float TextDuration = 2;  // seconds the bubble stays
};

// A hero avatar's input: a tap (past the first phase) toggles the context
// menu with three emotes, the squelch switch and the info button. An emote
// shows the bubble and is sent (RequestEmote); no other emote can be sent
// until the bubble and the cooldown after it have passed. An index outside
// the three emotes is ignored with a log line. Stepped by Tick.
class WayriderHover final : public Battle::IBattleTooltip {
 public:
  static constexpr int32_t EmoteCount = 3;
  WayriderHover(Battle::BattleUIController& controller, float emoteCooldownAdditionalDuration)
      : _controller(controller), _cooldown(emoteCooldownAdditionalDuration) {}

  void AssignCurrentEmotes(const std::vector<InputEmote>& emotes);
  void OnPointerClick();
  void ShowContextMenu(bool show) { IsShowing = show; }
  // A click anywhere outside the menu's UI closes it.
  void OnClickOutsideMenu() { IsShowing = false; }
  void OnEmoteButtonClick(int32_t index);
  // The local emote, or the opponent's EmoteRequested shown by the hub.
  bool ShowEmoteBubble(int32_t index);
  void OnSquelchButtonClick(bool squelch) { IsSquelched = squelch; }
  void OnInfoButtonClick();
  // The hero panel opens on the power details of the hero `wrId`.
  void ShowWRDetails(std::string wrId);
  void HideTooltips();
  void ForceTooltipCancel() override { HideTooltips(); }
  void SetAllowClicks(bool allow) { _allowClicks = allow; }
  void Tick(float deltaTime);

  bool IsShowing = false;
  bool IsShowingEmoteBubble = false;
  bool IsSquelched = false;
  bool ButtonsGrey = false;
  bool DetailsOpen = false;
  std::string DetailsHeroId;  // whose power details the panel shows ("": the avatar's own)
  std::string BubbleText;
  std::vector<int32_t> CharacterEvents;  // played on the hero's character

 private:
  Battle::BattleUIController& _controller;
  float _cooldown;
  std::array<InputEmote, EmoteCount> _emotes{};
  bool _allowClicks = true;
  bool _bubbleRunning = false;
  float _bubbleLeft = 0, _cooldownLeft = 0;
};

// A pawn's or artifact's tap inspect and the summoning-sickness warning of
// an upward swipe, shown at most once per message duration.
class PawnHover {
 public:
  struct Tuning {
    float TapInspectThresh = 0.3f, HoldInspectThresh = 0.5f, InvalidActionMessageDuration = 2;
  };
  PawnHover(IBattleInputHost& host, Tuning tuning, float now)
      : _host(host), _tuning(tuning), _lastErrorShownTime(now - tuning.InvalidActionMessageDuration) {}

  void OnPointerDown(float now) { _holdTime = now; }
  // Answers whether the click opens the inspector.
  bool OnPointerClick(float now, bool beingDragged);
  // A swipe that ended higher on screen than it went down (upward), over
  // (stillOverPressed) the object it went down on or not.
  void OnEndDrag(float now, bool upward, bool stillOverPressed, bool isCreature, bool summoningSick);

  // Keys of the banners to show and the voice events to post on the pawn,
  // taken out by whoever shows them.
  std::vector<std::string> Banners;
  std::vector<std::string> VoiceEvents;

 private:
  IBattleInputHost& _host;
  Tuning _tuning;
  float _lastErrorShownTime;
  float _holdTime = 0;
};

}  // namespace Corvane
