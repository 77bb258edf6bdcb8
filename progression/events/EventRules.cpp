/*
 * Fills an event's entry price button and its rules panel. The button's visibility follows from
 * hero ownership, enrolment and free plays. The panel sets its texts at once, then leaves hero
 * icons and the fade to coroutines that run over several frames. A stored handle and a running
 * flag coordinate repeated calls to Init.
 */
#include "progression/events/EventRules.h"

#include "app/WayriderContainer.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "progression/events/EventEntry.h"
#include "progression/events/EventWidgets.h"

ENGINE_TYPE(RunBasedEvents::EventInfoCollectButton, engine::Behaviour);
ENGINE_TYPE(RunBasedEvents::EventRules, engine::Behaviour);

namespace RunBasedEvents {

// Excludes FreePlayShown: 0 free plays left selects paying and 1 selects the free play. Both are
// false once the event is joined or when no available hero is owned.
bool EventInfoCollectButton::PayShown(const EventInfo& info, bool ownsAvailableWr) {
  return ownsAvailableWr && !info.JoinedEvent && info.FreePlaysRemaining < 1;
}

bool EventInfoCollectButton::FreePlayShown(const EventInfo& info, bool ownsAvailableWr) {
  return ownsAvailableWr && !info.JoinedEvent && info.FreePlaysRemaining > 0;
}

void EventInfoCollectButton::Init(const EventInfoPtr& newEvent, bool ownsAvailableWr) {
  if (!newEvent) return;
  gameObject().SetActive(PayShown(*newEvent, ownsAvailableWr));
  if (_eventCost)
    _eventCost->SetText(EventEntry::CurrencyTag(newEvent->EntryCostCurrencyType) + " " +
                        std::to_string(newEvent->EventCost));
}

// Picks the shorter list to show, and the flag tells which one it is. With 3 available and 12
// banned heroes it returns the 3 and true; with 5 of each, the banned list and false.
std::pair<std::vector<std::string>, bool> EventRules::ListedHeroes(const EventInfo& info) {
  if (info.AvailableWayriderIds.size() < info.BannedWayriderIds.size())
    return {info.AvailableWayriderIds, true};
  return {info.BannedWayriderIds, false};
}

void EventRules::Init(const EventInfoPtr& newEvent, bool playerIsEligible,
                      std::optional<CanvasGroupInitInfo> fade) {
  if (!newEvent) return;
  const EventInfo& info = *newEvent;
  if (_headerDescription) _headerDescription->SetText(info.HeaderDescription);
  if (_mainDescription) _mainDescription->SetText(info.MainDescription);
  if (_rules) _rules->SetText(info.Rules);
  if (info.BannedWayriderIds.empty()) {
    EventWidgets::SetActive(_wayridersHeader, false);
    EventWidgets::SetActive(_wayridersIconsContainer, false);
    EventWidgets::SetActive(_noEligibleWayriders, false);
  } else {
    // Two icon routines at once would both add children to the same container, so the earlier one
    // is stopped first.
    if (SetWrIconsCoroutine.running()) StopCoroutine(SetWrIconsCoroutine);
    EventWidgets::SetActive(_wayridersHeader, true);
    EventWidgets::SetActive(_noEligibleWayriders, !playerIsEligible);
    auto [heroes, available] = ListedHeroes(info);
    if (_wayridersHeaderText)
      _wayridersHeaderText->SetText(Harrowfen::Localization::LocalizationSource::GetText(
          available ? _availableWrLocKey : _bannedWrLocKey));
    SetWrIconsCoroutine = StartCoroutine(SetWrIcons(std::move(heroes)));
  }
  StartCoroutine(FadeIn(std::move(fade)));
}

engine::Routine EventRules::SetWrIcons(std::vector<std::string> heroIds) {
  // Hidden until the loop ends, so the icons appear together and not one by one as their sprites
  // load.
  EventWidgets::SetActive(_wayridersIconsContainer, false);
  if (_wayridersIconsContainer) {
    engine::Transform& t = _wayridersIconsContainer->transform();
    // Runs from the last child to the first, so the remaining indexes stay valid even if a child
    // leaves the list at once; 3 children are visited as 2, 1, 0.
    for (int32_t i = t.childCount(); i-- > 0;)
      engine::Destroy(engine::Ref<engine::GameObject>(&t.GetChild(i).gameObject()));
  }
  engine::Ref<Corvane::WayriderContainer> heroes =
      Corvane::DynamicRef<>::FindByType<Corvane::WayriderContainer>();
  for (const std::string& id : heroIds) {
    if (!_wayriderIconPrefab || !_wayridersIconsContainer) break;
    auto sprite = heroes ? heroes->GetUISprite(id, Corvane::WayriderContainer::WRSprite::Icon) : nullptr;
    engine::Ref<engine::Image> icon =
        engine::Instantiate(*_wayriderIconPrefab, &_wayridersIconsContainer->transform());
    if (icon) icon->gameObject().SetActive(false);
    if (sprite) co_await sprite;
    // Tested again because the icon may have gone during the wait. A hero without a sprite keeps
    // its icon object inactive.
    if (icon && sprite && sprite->Result()) {
      icon->SetSprite(sprite->Result());
      icon->gameObject().SetActive(true);
    }
  }
  EventWidgets::SetActive(_wayridersIconsContainer, true);
  SetWrIconsCoroutine = {};
}

engine::Routine EventRules::FadeIn(std::optional<CanvasGroupInitInfo> fade) {
  if (!fade || !fade->CanvasGroup) co_return;
  if (_isFadeInRulesRunning) {
    // The loop already running raises the alpha again from 0, so a second call restarts the fade
    // without adding a second loop.
    fade->CanvasGroup->SetAlpha(0.0f);
    co_return;
  }
  co_await engine::NextFrame{};
  _isFadeInRulesRunning = true;
  // A speed that never raises the alpha shows the screen at once.
  if (!(fade->FadeInSpeed > 0.0f)) fade->CanvasGroup->SetAlpha(1.0f);
  // The step scales with frame time: a speed of 2 at 0.02 s per frame adds 0.04, about 25 frames
  // from 0 to 1.
  while (fade->CanvasGroup && fade->CanvasGroup->alpha() < 1.0f) {
    fade->CanvasGroup->SetAlpha(fade->CanvasGroup->alpha() + engine::Time::deltaTime * fade->FadeInSpeed);
    co_await engine::NextFrame{};
  }
  _isFadeInRulesRunning = false;
}

}  // namespace RunBasedEvents
