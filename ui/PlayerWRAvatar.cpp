/*
 * Keeps one image in step with the hero of the selected deck. Start waits for the application and
 * the deck view model, subscribes to selection changes and then draws once; each later change
 * starts a new UpdateAvatarRoutine. That routine goes from the selected hero's id to its name,
 * kept in _wrIdToName, and from the name to the portrait sprite.
 */
#include "ui/PlayerWRAvatar.h"

#include "app/WayriderContainer.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Wayrider.h"
#include "decks/DeckViewModel.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"

ENGINE_TYPE(Corvane::PlayerWRAvatar, engine::Behaviour);

namespace Corvane {

PlayerWRAvatar::PlayerWRAvatar() : _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()) {}

PlayerWRAvatar::~PlayerWRAvatar() = default;

void PlayerWRAvatar::Start() { StartCoroutine(Subscribe()); }

void PlayerWRAvatar::OnDestroy() {
  if (engine::Ref<DeckViewModel> decks = _deckViewModel->Value())
    decks->OnSelectedWayriderUpdated.Remove(this, &PlayerWRAvatar::UpdateAvatar);
}

engine::Routine PlayerWRAvatar::Subscribe() {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await _deckViewModel->Wait();
  if (engine::Ref<DeckViewModel> decks = _deckViewModel->Value())
    decks->OnSelectedWayriderUpdated.Add(this, &PlayerWRAvatar::UpdateAvatar);
  // The event reports only changes from now on, so the hero already selected has to be drawn here.
  UpdateAvatar();
}

void PlayerWRAvatar::UpdateAvatar() { StartCoroutine(UpdateAvatarRoutine()); }

engine::Routine PlayerWRAvatar::UpdateAvatarRoutine() {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto selected = decks->GetSelectedWayrider();
  co_await engine::EnumPtr(selected);
  // The request can succeed and still hold no hero; both cases keep the current picture.
  if (!MetaViewModel::Succeeded(selected) || !selected->Result()) co_return;
  const std::string id = *selected->Result();
  auto known = _wrIdToName.find(id);
  if (known == _wrIdToName.end()) {
    std::string name;
    engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
    // Without a container, or without info for this id, the name stays empty.
    if (engine::Ref<WayriderInfo> info = heroes ? heroes->TryGetWayriderInfo(id) : nullptr) name = info->Name;
    known = _wrIdToName.emplace(id, name).first;
  }
  // Taken anew because the routine was suspended in between and the view model may be gone by now.
  decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto portrait = decks->GetPortraitSprite(known->second);
  co_await engine::EnumPtr(portrait);
  if (_avatarImage && MetaViewModel::Succeeded(portrait)) _avatarImage->SetSprite(portrait->Result());
}

}  // namespace Corvane
