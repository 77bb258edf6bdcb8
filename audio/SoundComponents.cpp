#include "audio/SoundComponents.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "audio/AudioPlayer.h"
#include "audio/AudioPlayerLookup.h"
#include "audio/AudioPreferences.h"
#include "audio/BattleSceneUIEnabler.h"
#include "audio/RemoteSoundEvent.h"
#include "common/DynamicRef.h"
#include "common/Preferences.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "ui/DialogStack.h"
#include "ui/HierarchyVisible.h"
#include "ui/ToggleBase.h"

ENGINE_TYPE(Corvane::WayriderMenuSFX, engine::Behaviour);
ENGINE_TYPE(Corvane::ButtonSoundByContext, engine::Behaviour);
ENGINE_TYPE(Corvane::Battle::BattleSceneAudio, engine::Behaviour);
ENGINE_TYPE(Corvane::AudioHelper, engine::Behaviour);

namespace Corvane {

namespace {

engine::Ref<AudioPreferences> Prefs() {
  engine::Ref<AudioPlayer> player = CurrentAudioPlayer();
  if (player && player->Preferences()) return player->Preferences();
  engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>();
  return app && app->Preferences ? app->Preferences->GetPreference<AudioPreferences>()
                                 : engine::Ref<AudioPreferences>();
}

engine::Ref<Tolvar::DialogStack> Stack() { return DynamicRef<>::FindByType<Tolvar::DialogStack>(); }

}  // namespace

// ---- hero menu sounds ----

void WayriderMenuSFX::Start() {
  for (auto& watched : _onWhenVisible) {
    if (!watched) continue;
    watched->OnShown.Add(this, [this](HierarchyVisible* h) { OnVisibleChange(h); });
    watched->OnHidden.Add(this, [this](HierarchyVisible* h) { OnVisibleChange(h); });
  }
  if (auto stack = Stack())
    stack->OnDialogChange.Add(this, [this](const std::string* name) { OnDialogChange(name); });
  SoundOn();
}

void WayriderMenuSFX::OnDestroy() {
  for (auto& watched : _onWhenVisible) {
    if (!watched) continue;
    watched->OnShown.RemoveAll(this);
    watched->OnHidden.RemoveAll(this);
  }
  if (auto stack = Stack()) stack->OnDialogChange.RemoveAll(this);
}

void WayriderMenuSFX::OnVisibleChange(HierarchyVisible*) {
  const bool anyVisible =
      std::any_of(_onWhenVisible.begin(), _onWhenVisible.end(),
                  [](const engine::Ref<HierarchyVisible>& h) { return h && h->IsVisible(); });
  Change(OnWhy::Visible, !anyVisible);
}

void WayriderMenuSFX::OnDialogChange(const std::string* dialogName) {
  bool forbidding = false;
  if (dialogName) {
    if (auto stack = Stack()) {
      for (const auto& d : stack->Dialogs())
        if (d && !d->AllowWayriderVO()) forbidding = true;
    }
  }
  Change(OnWhy::Dialog, forbidding);
}

void WayriderMenuSFX::Change(OnWhy why, bool isMuted) {
  _situationFlags[static_cast<std::size_t>(why)] = isMuted;
  const bool any = std::any_of(_situationFlags.begin(), _situationFlags.end(), [](bool b) { return b; });
  if (any == _isMuted) return;
  if (any) {
    SoundOff();
  } else {
    SoundOn();
  }
}

void WayriderMenuSFX::SoundOff() {
  if (auto prefs = Prefs()) engine::AudioMiddleware::PostEvent(prefs->MuteAllWRSoundsEvent);
  _isMuted = true;
}

void WayriderMenuSFX::SoundOn() {
  if (auto prefs = Prefs()) engine::AudioMiddleware::PostEvent(prefs->UnmuteAllWRSoundsEvent);
  _isMuted = false;
}

// ---- button sounds ----

void ButtonSoundByContext::Start() {
  if (_button) _button->onClick.AddListener(this, &ButtonSoundByContext::Click);
}

void ButtonSoundByContext::OnDestroy() {
  if (_button) _button->onClick.RemoveListener(this, &ButtonSoundByContext::Click);
}

void ButtonSoundByContext::Click() {
  if (_clickAudioByContext.empty()) return;
  const MirelleAudioEvent* chosen = nullptr;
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
  if (BattleSceneUIEnabler::RegistryHidden() || e.EventName().empty()) return;
  engine::AudioMiddleware::PostEvent(e.EventName(), engine::Ref<engine::GameObject>(&gameObject()));
}

// ---- UI helper ----

void AudioHelper::PostEvent(const std::string& eventName) {
  if (BattleSceneUIEnabler::RegistryHidden()) return;
  engine::AudioMiddleware::PostEvent(eventName, engine::Ref<engine::GameObject>(&gameObject()));
}

void AudioHelper::PostEventToggleOn(const std::string& eventName) {
  engine::Ref<engine::Toggle> toggle = gameObject().GetComponent<engine::Toggle>();
  if (!toggle || toggle->isOn()) PostEvent(eventName);
}

void AudioHelper::PostEvent(const MirelleAudioEvent& e) {
  if (BattleSceneUIEnabler::RegistryHidden()) return;
  engine::AudioMiddleware::PostEvent(e.EventName(), engine::Ref<engine::GameObject>(&gameObject()));
}

void AudioHelper::PostEventByLabel(const std::string& label) {
  std::vector<engine::Ref<RemoteSoundEvent>> events =
      gameObject().GetComponentsInChildren<RemoteSoundEvent>();
  for (engine::Ref<RemoteSoundEvent>& e : gameObject().GetComponentsInParent<RemoteSoundEvent>())
    if (e && &e->gameObject() != &gameObject()) events.push_back(std::move(e));
  for (const engine::Ref<RemoteSoundEvent>& e : events)
    if (e) e->TryPlay(label);
}

void AudioHelper::UIScrollbarRTPCCall(engine::Vector2 value) {
  if (!_scrollRect) _scrollRect = gameObject().GetComponent<engine::ScrollRect>();
  if (!_prevScrollPosition) _prevScrollPosition = value;
  if (_scrollRect && _scrollRect->content) {
    const engine::Rect now = _scrollRect->content->rect();
    if (std::abs(now.width - _previousScrollRectSize.width) > 1.0f ||
        std::abs(now.height - _previousScrollRectSize.height) > 1.0f) {
      _previousScrollRectSize = now;
      return;
    }
  }
  const float speed =
      std::max(std::abs(value.x - _prevScrollPosition->x), std::abs(value.y - _prevScrollPosition->y));
  if (engine::Ref<AudioPlayer> player = CurrentAudioPlayer())
    player->SetRTPCValueUIScroll(engine::Ref<engine::GameObject>(&gameObject()), speed);
  _prevScrollPosition = value;
  _didScroll = true;
  StartCoroutine(SettleCheck());
}

engine::Routine AudioHelper::SettleCheck() {
  co_await engine::NextFrame{};
  _didScroll = false;
  co_await engine::NextFrame{};
  if (_didScroll) co_return;
  if (engine::Ref<AudioPlayer> player = CurrentAudioPlayer())
    player->SetRTPCValueUIScroll(engine::Ref<engine::GameObject>(&gameObject()), 0.0f);
}

}  // namespace Corvane
