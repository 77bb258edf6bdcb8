/*
 * Connects UI and battle objects to the sound system. Button clicks and scroll speed go through
 * the current AudioPlayer and do nothing when there is none; the other calls post to the
 * middleware with their own object as emitter and are silent while the battle scene is hidden.
 * AudioHelper also spreads a label to the remote sound events around it, and it keeps the last
 * scroll position and content size between calls to work out the speed.
 */
#include "audio/SoundComponents.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioPlayer.h"
#include "audio/AudioPlayerLookup.h"
#include "audio/RemoteSoundEvent.h"
#include "common/AudioPreferences.h"
#include "common/BattleSceneVisibility.h"
#include "common/DynamicRef.h"
#include "common/Preferences.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

ENGINE_TYPE(Corvane::ButtonSoundByContext, engine::Behaviour);
ENGINE_TYPE(Corvane::Battle::BattleSceneAudio, engine::Behaviour);
ENGINE_TYPE(Corvane::AudioHelper, engine::Behaviour);

namespace Corvane {

// ---- button sounds ----

void ButtonSoundByContext::Start() {
  if (_button) _button->onClick.AddListener(this, &ButtonSoundByContext::Click);
}

// The button may outlive this component, so the listener, which points to it, has to go; the
// removal names the same object and method as the one added in Start.
void ButtonSoundByContext::OnDestroy() {
  if (_button) _button->onClick.RemoveListener(this, &ButtonSoundByContext::Click);
}

void ButtonSoundByContext::Click() {
  if (_clickAudioByContext.empty()) return;
  const MirelleAudioEvent* chosen = nullptr;
  // An entry for the exact context wins even when its event name is empty: the button is then
  // silent and Default is not tried.
  if (auto it = _clickAudioByContext.find(Context); it != _clickAudioByContext.end()) {
    chosen = &it->second;
  } else if (auto fallback = _clickAudioByContext.find(UIContext::Default);
             fallback != _clickAudioByContext.end()) {
    chosen = &fallback->second;
  }
  if (!chosen || chosen->EventName().empty()) return;
  if (engine::Ref<AudioPlayer> player = CurrentAudioPlayer()) player->PlaySound(chosen->EventName());
}

// ---- battle scene ----

void Battle::BattleSceneAudio::Play(const MirelleAudioEvent& e) {
  if (BattleSceneVisibility::RegistryHidden() || e.EventName().empty()) return;
  engine::AudioMiddleware::PostEvent(e.EventName(), engine::Ref<engine::GameObject>(&gameObject()));
}

// ---- UI helper ----

void AudioHelper::PostEvent(const std::string& eventName) {
  if (BattleSceneVisibility::RegistryHidden()) return;
  engine::AudioMiddleware::PostEvent(eventName, engine::Ref<engine::GameObject>(&gameObject()));
}

void AudioHelper::PostEventToggleOn(const std::string& eventName) {
  engine::Ref<engine::Toggle> toggle = gameObject().GetComponent<engine::Toggle>();
  if (!toggle || toggle->isOn()) PostEvent(eventName);
}

void AudioHelper::PostEvent(const MirelleAudioEvent& e) {
  if (BattleSceneVisibility::RegistryHidden()) return;
  engine::AudioMiddleware::PostEvent(e.EventName(), engine::Ref<engine::GameObject>(&gameObject()));
}

void AudioHelper::PostEventByLabel(const std::string& label) {
  std::vector<engine::Ref<RemoteSoundEvent>> events =
      gameObject().GetComponentsInChildren<RemoteSoundEvent>();
  // The parent lookup can return this object's own events as well, which the child lookup has
  // already listed; skipping them keeps each from playing twice.
  for (engine::Ref<RemoteSoundEvent>& e : gameObject().GetComponentsInParent<RemoteSoundEvent>())
    if (e && &e->gameObject() != &gameObject()) events.push_back(std::move(e));
  for (const engine::Ref<RemoteSoundEvent>& e : events)
    if (e) e->TryPlay(label);
}

void AudioHelper::UIScrollbarRTPCCall(engine::Vector2 value) {
  if (!_scrollRect) _scrollRect = gameObject().GetComponent<engine::ScrollRect>();
  // The first call has nothing to compare with, so it starts from its own position and measures a
  // speed of 0.
  if (!_prevScrollPosition) _prevScrollPosition = value;
  if (_scrollRect && _scrollRect->content) {
    const engine::Rect now = _scrollRect->content->rect();
    // A changed content size moves the relative position without any scrolling. The stored size
    // starts at zero, so the first call with content larger than 1 unit also stops here.
    if (std::abs(now.width - _previousScrollRectSize.width) > 1.0f ||
        std::abs(now.height - _previousScrollRectSize.height) > 1.0f) {
      _previousScrollRectSize = now;
      return;
    }
  }
  // The speed is the change since the last measured call, not divided by time: from (0.2, 0.5) to
  // (0.25, 0.9) the changes are 0.05 and 0.4, which gives 0.4.
  const float speed =
      std::max(std::abs(value.x - _prevScrollPosition->x), std::abs(value.y - _prevScrollPosition->y));
  if (engine::Ref<AudioPlayer> player = CurrentAudioPlayer())
    player->SetRTPCValueUIScroll(engine::Ref<engine::GameObject>(&gameObject()), speed);
  _prevScrollPosition = value;
  _didScroll = true;
  StartCoroutine(SettleCheck());
}

// Each measured scroll starts its own check. It clears the flag after one frame and looks again a
// frame later: if another scroll has set it meanwhile, this check leaves the reset to the newer
// one, else it sends 0.
engine::Routine AudioHelper::SettleCheck() {
  co_await engine::NextFrame{};
  _didScroll = false;
  co_await engine::NextFrame{};
  if (_didScroll) co_return;
  if (engine::Ref<AudioPlayer> player = CurrentAudioPlayer())
    player->SetRTPCValueUIScroll(engine::Ref<engine::GameObject>(&gameObject()), 0.0f);
}

}  // namespace Corvane
