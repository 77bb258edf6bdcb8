/*
 * Fills a row's card slots and runs their loading and unloading as coroutines. SetCards assigns
 * the cards, then CancelableLoad starts a delayed Load that StopLoad can still call off. Load and
 * Unload start one coroutine per active slot and poll IsLoading each frame until the slots are
 * done, then set Initialized, which CardListRowLoader waits for at startup.
 */
#include "collection/CardListRow.h"

#include "common/App.h"
#include "common/AudioPreferences.h"
#include "common/Preferences.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "tutorial/MetaNue.h"
#include "ui/DialogStack.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::CardListRow, engine::Behaviour);

namespace Corvane {

// Slots stay hidden until SetCards gives them an entry.
void CardListRow::Awake() {
  for (const auto& slot : Cards)
    if (slot) slot->gameObject().SetActive(false);
}

void CardListRow::SetCards(const std::vector<std::shared_ptr<CardCollectionInfo>>& entries) {
  bool reload = false;
  for (size_t i = 0; i < Cards.size(); ++i) {
    const auto& slot = Cards[i];
    if (!slot) continue;
    if (i >= entries.size() || !entries[i]) {
      slot->gameObject().SetActive(false);
      continue;
    }
    slot->gameObject().SetActive(true);
    // The handler refers to a local variable, so it must be gone before this method returns. It is
    // attached only around SetCardInfo, which turns several slots' signals into one flag.
    slot->OnReloadRequired.Add(this, [&reload] { reload = true; });
    slot->SetCardInfo(std::shared_ptr<const CardCollectionInfo>(entries[i]));
    slot->OnReloadRequired.RemoveAll(this);
  }
  if (reload) OnReloadRequired();
}

bool CardListRow::IsLoading() const {
  // Inactive slots are left out, so a hidden one cannot keep Load or Unload waiting.
  for (const auto& slot : Cards)
    if (slot && slot->gameObject().activeInHierarchy() && slot->Loading) return true;
  return false;
}

void CardListRow::CancelableLoad() {
  // Drops a pending load first, so refilling the row starts the delay again.
  StopLoad();
  _loadRoutine = StartCoroutine(DelayedLoad());
}

void CardListRow::StopLoad() {
  if (_loadRoutine) StopCoroutine(_loadRoutine);
  _loadRoutine = {};
  // The slots run their own load coroutines, which stopping the row's routine would not end.
  for (const auto& slot : Cards)
    if (slot) slot->StopAllCoroutines();
}

engine::Routine CardListRow::DelayedLoad() {
  co_await engine::Seconds{_loadDelayTime};
  co_await Load();
}

engine::Routine CardListRow::Load() {
  // The slots load side by side; the row is done when the slowest one is.
  for (const auto& slot : Cards)
    if (slot && slot->isActiveAndEnabled()) slot->StartCoroutine(slot->Load());
  while (IsLoading()) co_await engine::NextFrame();
  Initialized = true;
  PostCardFlip();
  _loadRoutine = {};
}

void CardListRow::PostCardFlip() {
  // Only on the collection menu with nothing over it.
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (!nue || nue->Context() != SharedConstants::MenuContext::Collection) return;
  if (engine::Ref<Tolvar::DialogStack> stack = AppDialogStack(); stack && stack->Count() > 0) return;
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  engine::Ref<AudioPreferences> prefs = app && app->Preferences
                                            ? app->Preferences->GetPreference<AudioPreferences>()
                                            : engine::Ref<AudioPreferences>();
  if (prefs)
    engine::AudioMiddleware::PostEvent(prefs->CardFlipEvent, engine::Ref<engine::GameObject>(&gameObject()));
}

engine::Routine CardListRow::UnloadSlot(engine::Ref<CardLoadingLayoutItem> slot) {
  co_await slot->Unload();
  // Checked again because the slot may have been destroyed during the wait.
  if (slot) slot->gameObject().SetActive(false);
}

engine::Routine CardListRow::Unload() {
  for (const auto& slot : Cards)
    if (slot && slot->isActiveAndEnabled()) slot->StartCoroutine(UnloadSlot(slot));
  while (IsLoading()) co_await engine::NextFrame();
  Initialized = true;
}

void CardListRow::Preload() {
  for (const auto& slot : Cards) {
    if (!slot || !slot->CardInfo()) continue;
    slot->gameObject().SetActive(true);
    slot->Preload();
  }
}

void CardListRow::LoadCanceled() {
  for (const auto& slot : Cards) {
    if (!slot) continue;
    slot->LoadCanceled();
    slot->gameObject().SetActive(false);
  }
}

}  // namespace Corvane
