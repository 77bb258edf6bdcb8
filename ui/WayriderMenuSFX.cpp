/*
 * Mutes and unmutes the hero sounds by posting audio events. Two independent reasons, visibility
 * and dialogs, each own a flag in _situationFlags; their handlers recompute the reason and pass it
 * to Change, which posts only when the combined result differs from _isMuted.
 */
#include "ui/WayriderMenuSFX.h"

#include <algorithm>

#include "audio/AudioPlayer.h"
#include "audio/AudioPlayerLookup.h"
#include "common/App.h"
#include "common/AudioPreferences.h"
#include "common/DynamicRef.h"
#include "common/Preferences.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "ui/DialogStack.h"

ENGINE_TYPE(Corvane::WayriderMenuSFX, engine::Behaviour);

namespace Corvane {

namespace {

// Prefers the preferences held by the current audio player and falls back to those of the app.
// With neither, the result is null: SoundOn and SoundOff then post nothing but still update
// _isMuted.
engine::Ref<AudioPreferences> Prefs() {
  engine::Ref<AudioPlayer> player = CurrentAudioPlayer();
  if (player && player->Preferences()) return player->Preferences();
  engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>();
  return app && app->Preferences ? app->Preferences->GetPreference<AudioPreferences>()
                                 : engine::Ref<AudioPreferences>();
}

engine::Ref<Tolvar::DialogStack> Stack() { return DynamicRef<>::FindByType<Tolvar::DialogStack>(); }

}  // namespace

void WayriderMenuSFX::Start() {
  for (auto& watched : _onWhenVisible) {
    if (!watched) continue;
    watched->OnShown.Add(this, [this](HierarchyVisible* h) { OnVisibleChange(h); });
    watched->OnHidden.Add(this, [this](HierarchyVisible* h) { OnVisibleChange(h); });
  }
  if (auto stack = Stack())
    stack->OnDialogChange.Add(this, [this](const std::string* name) { OnDialogChange(name); });
  // Called directly because _isMuted starts as false: Change would see no difference and post no
  // event.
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

// Looks at the whole list, not at the hierarchy that changed. With an empty list nothing is
// visible, which counts as muted.
void WayriderMenuSFX::OnVisibleChange(HierarchyVisible*) {
  const bool anyVisible =
      std::any_of(_onWhenVisible.begin(), _onWhenVisible.end(),
                  [](const engine::Ref<HierarchyVisible>& h) { return h && h->IsVisible(); });
  Change(OnWhy::Visible, !anyVisible);
}

void WayriderMenuSFX::OnDialogChange(const std::string* dialogName) {
  bool forbidding = false;
  // A null name clears the reason without looking at the stack. Otherwise one forbidding dialog
  // anywhere on the stack is enough; the name's text is not used.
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
  // With both flags set, clearing one leaves the result true, so the sounds stay muted and no
  // event is posted.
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

}  // namespace Corvane
