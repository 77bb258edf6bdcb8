#include "tutorial/TutorialEntryPoints.h"

#include <algorithm>

#include "app/CorvaneApp.h"
#include "app/DynamicRef.h"
#include "app/ErrorInfo.h"
#include "app/Localization.h"
#include "decks/DeckResponse.h"
#include "decks/DeckViewModel.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/TextGraphic.h"
#include "net/MetaViewModel.h"
#include "telemetry/MirelleAnalytics.h"
#include "tutorial/GameplayNue.h"
#include "tutorial/MetaNue.h"
#include "tutorial/NueText.h"
#include "ui/ErrorModal.h"

ENGINE_TYPE(Corvane::TutorialDialog, Tolvar::DialogStack::Dialog);
ENGINE_TYPE(Corvane::TutorialMenuItem, engine::Behaviour);
ENGINE_TYPE(Corvane::NueIntro, engine::Behaviour);
ENGINE_TYPE(Corvane::HideDuringNUE, engine::Behaviour);
ENGINE_TYPE(Corvane::TapToContinueNue, engine::Behaviour);

namespace Corvane {

// ---- training dialog

engine::Routine TutorialDialog::StartTutorial(SharedConstants::MatchType type, std::string wayrider) {
  std::string deckId;
  if (wayrider.empty()) {
    engine::Ref<DeckViewModel> decks = DynamicRef<>::FindByType<DeckViewModel>();
    auto info = decks ? decks->GetSelectedDeckInfo() : nullptr;
    if (info) co_await engine::EnumPtr(info);
    if (!info || !MetaViewModel::Succeeded(info) || !info->Result()) {
      engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
      if (app && app->ErrorModal)
        app->ErrorModal->RaiseError(ErrorInfo(GameConstants::ErrorAnimal::Monkey, "Config",
                                              Localization::GetLocalizedString("cannotReachInternet"),
                                              "Internet is not reachable"));
      co_return;
    }
    wayrider = info->Result()->WayriderId;
    deckId = info->Result()->Id;
  }
  if (!_requestMatch.running()) _requestMatch = StartCoroutine(RequestMatch(type, wayrider, deckId));
}

engine::Routine TutorialDialog::RequestMatch(SharedConstants::MatchType type, std::string wayrider,
                                             std::string deckId) {
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  if (!app) co_return;
  if (app->DialogStack) app->DialogStack->Clear();
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Put("DeckId", deckId);
  extras->Put("WayriderId", wayrider);
  extras->Put("MatchType", NueEnumName(type));
  engine::RoutineHandle scene = app->StartScene(app->CreateIntent("BattleScene", extras), true);
  co_await scene;
}

bool TutorialDialog::isTutorial(SharedConstants::MatchType type) const {
  return std::find(_tutorialTypes.begin(), _tutorialTypes.end(), type) != _tutorialTypes.end();
}

std::vector<SharedConstants::MatchType> TutorialDialog::GetTutorialTypes() const {
  std::vector<SharedConstants::MatchType> types;
  for (const auto& item : _tutorials)
    if (item) types.push_back(item->MatchType());
  return types;
}

void TutorialDialog::DismissAll() {
  const std::string externalId = engine::PlayerPrefs::GetString("external_player_id");
  engine::Ref<MetaNue> nue = MetaNue::Current();
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  if (!externalId.empty() && nue && !nue->HasTag("MarketingNUEEventSent")) {
    if (app && app->MirelleAnalytics) app->MirelleAnalytics->LogNUECompletion(externalId);
    nue->StartCoroutine(nue->SaveTag(std::string("MarketingNUEEventSent")));
  }
  if (app && app->DialogStack) app->DialogStack->Clear();
}

// ---- training entries

void TutorialMenuItem::Start() {
  if (!_menu) _menu = engine::FindObjectOfType<TutorialDialog>();
  Refresh();
}

void TutorialMenuItem::Refresh() {
  engine::Ref<MetaNue> nue = MetaNue::Current();
  const bool done = nue && nue->HasTag(NueEnumName(_matchType));
  if (_rewardParent) _rewardParent->SetActive(!done);
  if (_completedParent) _completedParent->SetActive(done);
}

void TutorialMenuItem::SelectTutorial() {
  if (_menu) _menu->StartCoroutine(_menu->StartTutorial(_matchType, _playerWayrider));
}

// ---- intro

void NueIntro::Start() { ShowNextSlide(false); }

void NueIntro::OnTap() { ShowNextSlide(true); }

void NueIntro::ShowNextSlide(bool advance) {
  if (advance) ++_slideIndex;
  if (_slideIndex >= static_cast<int32_t>(_slides.size())) {
    GoToNue();
    return;
  }
  if (_previousIndex < static_cast<int32_t>(_slides.size()) && _slides[_previousIndex].BackgroundImage)
    _slides[_previousIndex].BackgroundImage->SetActive(false);
  const Slide& slide = _slides[_slideIndex];
  if (slide.BackgroundImage) slide.BackgroundImage->SetActive(true);
  if (_narratorContainer) _narratorContainer->SetActive(!slide.NarratorMessage.empty());
  if (_narratorText && !slide.NarratorMessage.empty())
    _narratorText->SetText(Localization::GetLocalizedString(slide.NarratorMessage));
  _previousIndex = _slideIndex;
  if (_timer) StopCoroutine(_timer);
  _timer = StartCoroutine(SlideTimer());
}

engine::Routine NueIntro::SlideTimer() {
  co_await engine::Seconds{_timeToSkip};
  ShowNextSlide(true);
}

void NueIntro::GoToNue() {
  if (_loadingNue) return;
  _loadingNue = true;
  if (_timer) StopCoroutine(_timer);
  if (engine::Ref<MetaNue> nue = MetaNue::Current()) nue->JumpToFirstNue();
}

// ---- battle pieces

void HideDuringNUE::Start() { gameObject().SetActive(GameplayNue::CanQuitMatch()); }

void TapToContinueNue::OnTap() {
  if (_gameplayNue) _gameplayNue->TapToContinue();
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::TutorialDialog);
ENGINE_COMPONENT_OPS(Corvane::TutorialMenuItem);
ENGINE_COMPONENT_OPS(Corvane::NueIntro);
ENGINE_COMPONENT_OPS(Corvane::HideDuringNUE);
ENGINE_COMPONENT_OPS(Corvane::TapToContinueNue);
