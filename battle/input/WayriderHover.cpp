/*
 * Handles taps on the hero avatar, with its emote menu and details panel, and the tap inspection
 * and summoning-sickness warning of pawns. An emote runs its bubble and then a cooldown, and Tick
 * must be called for the next one to become available. PawnHover has no Tick: it compares the
 * times its caller passes in, which must come from one clock.
 */
#include "battle/input/WayriderHover.h"

#include <string>

#include "battle/protocol/messages/RequestEmote.h"
#include "common/Log.h"

namespace Corvane {

void WayriderHover::AssignCurrentEmotes(const std::vector<InputEmote>& emotes) {
  // Slots past the end of a short list are reset, so no emote of an earlier assignment survives.
  for (size_t i = 0; i < _emotes.size(); ++i) _emotes[i] = i < emotes.size() ? emotes[i] : InputEmote{};
}

void WayriderHover::OnPointerClick() {
  if (!_allowClicks) return;
  if (_controller.Host().MainPhase() == MainStatePhase::Init) {
    LogInputRefusal("hero tap", "the battle has not begun");
    return;
  }
  IsShowing = !IsShowing;
}

void WayriderHover::OnEmoteButtonClick(int32_t index) {
  if (_bubbleRunning) {
    LogInputRefusal("emote", "the previous emote's bubble or cooldown is still running");
    return;
  }
  // A bad index stops here, with the menu still open and nothing sent.
  if (!ShowEmoteBubble(index)) return;
  IsShowing = false;
  RequestEmote message(index);
  _controller.Host().SendMessage(message);
}

// Sends nothing and does not check _bubbleRunning, so a call during a running emote replaces the
// bubble and restarts both timers.
bool WayriderHover::ShowEmoteBubble(int32_t index) {
  if (index < 0 || index >= EmoteCount) {
    Tolvar::Log::Warn("BattleInput", "emote index " + std::to_string(index) + " is outside 0.." +
                                         std::to_string(EmoteCount - 1) + "; ignored");
    return false;
  }
  const InputEmote& emote = _emotes[static_cast<size_t>(index)];
  ButtonsGrey = true;
  BubbleText = emote.TextLocId;
  IsShowingEmoteBubble = true;
  _bubbleRunning = true;
  _bubbleLeft = emote.TextDuration;
  _cooldownLeft = _cooldown;
  CharacterEvents.push_back(emote.Event);
  return true;
}

// With a bubble of 2 s, a cooldown of 1 s and ticks of 0.5, the fourth tick hides the bubble and
// the sixth frees the buttons.
void WayriderHover::Tick(float deltaTime) {
  if (!_bubbleRunning) return;
  if (IsShowingEmoteBubble) {
    _bubbleLeft -= deltaTime;
    if (_bubbleLeft > 0) return;
    IsShowingEmoteBubble = false;
    return;
  }
  _cooldownLeft -= deltaTime;
  if (_cooldownLeft > 0) return;
  ButtonsGrey = false;
  _bubbleRunning = false;
}

void WayriderHover::OnInfoButtonClick() {
  if (_controller.TryTooltip(*this)) DetailsOpen = true;
  IsShowing = false;
}

void WayriderHover::ShowWRDetails(std::string wrId) {
  if (_controller.TryTooltip(*this)) {
    DetailsOpen = true;
    DetailsHeroId = std::move(wrId);
  }
  IsShowing = false;
}

void WayriderHover::HideTooltips() {
  DetailsOpen = false;
  // OnInfoButtonClick sets no id, so a leftover one would show another hero's details.
  DetailsHeroId.clear();
  _controller.DoneTooltip(*this);
  IsShowing = false;
}

bool PawnHover::OnPointerClick(float now, bool beingDragged) {
  if (beingDragged) return false;
  const float held = now - _holdTime;
  // The smaller threshold decides: with 0.3 and 0.5, a press of 0.2 s inspects and one of 0.4 s
  // does not.
  return held < _tuning.TapInspectThresh && held < _tuning.HoldInspectThresh;
}

void PawnHover::OnEndDrag(float now, bool upward, bool stillOverPressed, bool isCreature,
                          bool summoningSick) {
  if (now - _lastErrorShownTime < _tuning.InvalidActionMessageDuration) return;
  if (now - _holdTime < _tuning.TapInspectThresh && stillOverPressed) return;
  if (!isCreature || !upward) return;
  if (_host.MainPhase() != MainStatePhase::Main || !_host.LocalPlayerIsCurrent()) return;
  if (!summoningSick) return;
  // g++ 12 at -O2 reports -Warray-bounds for push_back of this literal into
  // a vector of strings (a false positive); a named constant avoids it.
  static const std::string summoningSickness = "summoningSickness";
  static const std::string voice = "orlo_vox_match_summoningSickness_001";
  Banners.push_back(summoningSickness);
  VoiceEvents.push_back(voice);
  // Moved only when a warning is shown, so ignored swipes do not prolong the silence.
  _lastErrorShownTime = now;
}

}  // namespace Corvane
