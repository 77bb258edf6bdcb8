/*
 * Runs the ways into the tutorial and the small helpers around it: the intro slides, the training
 * dialog with its entries, the banner that opens it, and the relays that report narrator lines. An
 * entry hands its match to the dialog, which settles hero and deck, clears the dialog stack and
 * starts the battle scene. Finished matches are read from the tags that MetaNue holds. Work that
 * has to outlast the object that began it runs as a coroutine on the application or on MetaNue.
 */
#include "tutorial/TutorialEntryPoints.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/Localization.h"
#include "app/LocalizerMeshText.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/ErrorInfo.h"
#include "common/Log.h"
#include "common/SceneOverrides.h"
#include "decks/DeckResponse.h"
#include "decks/DeckViewModel.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextGraphic.h"
#include "net/MetaViewModel.h"
#include "progression/events/Mode.h"
#include "progression/events/ModeSelectDialog.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "telemetry/MirelleAnalytics.h"
#include "tutorial/GameplayNue.h"
#include "tutorial/MetaNue.h"
#include "tutorial/NueEventViewModel.h"
#include "tutorial/NueText.h"
#include "ui/ErrorModal.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::TutorialDialog, Tolvar::DialogStack::Dialog);
ENGINE_TYPE(Corvane::TutorialMenuItem, engine::Behaviour);
ENGINE_TYPE(Corvane::NueIntro, engine::Behaviour, engine::IPointerClickHandler);
ENGINE_TYPE(Corvane::HideDuringNUE, engine::Behaviour);
ENGINE_TYPE(Corvane::TapToContinueNue, engine::Behaviour);
ENGINE_TYPE(Corvane::NarratorStepRelay, engine::Behaviour);
ENGINE_TYPE(Corvane::NarratorStepRelayDistributor, engine::Behaviour);
ENGINE_TYPE(Corvane::TrainingModeBannerButton, engine::Behaviour);

namespace Corvane {

// ---- training dialog

engine::Routine TutorialDialog::StartTutorial(SharedConstants::MatchType type, std::string wayrider) {
  std::string deckId;
  // A given hero skips the deck lookup, and DeckId then goes out as an empty string. Without one,
  // both ids come from the selected deck.
  if (wayrider.empty()) {
    engine::Ref<DeckViewModel> decks = DynamicRef<>::FindByType<DeckViewModel>();
    auto info = decks ? decks->GetSelectedDeckInfo() : nullptr;
    if (info) co_await engine::EnumPtr(info);
    // One branch covers no deck view model, a failed request and a missing deck; in all three the
    // player sees the error, if a modal exists, and no match is requested.
    if (!info || !MetaViewModel::Succeeded(info) || !info->Result()) {
      if (engine::Ref<ErrorModal> modal = DynamicRef<>::FindByType<ErrorModal>())
        modal->RaiseError(ErrorInfo(GameConstants::ErrorAnimal::Monkey, "Config",
                                    Localization::GetLocalizedString("cannotReachInternet"),
                                    "Internet is not reachable"));
      co_return;
    }
    wayrider = info->Result()->WayriderId;
    deckId = info->Result()->Id;
  }
  // Tested after the deck lookup, so two quick presses may both look up the deck, but the second
  // finds the first request running and starts nothing.
  if (!_requestMatch.running()) _requestMatch = StartCoroutine(RequestMatch(type, wayrider, deckId));
}

engine::Routine TutorialDialog::RequestMatch(SharedConstants::MatchType type, std::string wayrider,
                                             std::string deckId) {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) co_return;
  // Clear may close this very dialog. Nothing is awaited between here and StartScene, so the scene
  // is asked for in the same step of the routine.
  if (engine::Ref<Tolvar::DialogStack> dialogs = DynamicRef<>::FindByType<Tolvar::DialogStack>())
    dialogs->Clear();
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Put("DeckId", deckId);
  extras->Put("WayriderId", wayrider);
  extras->Put("MatchType", NueEnumName(type));
  engine::RoutineHandle scene = app->StartScene(app->CreateIntent("BattleScene", extras), true);
  co_await scene;
}

void TutorialDialog::Awake() {
  Tolvar::DialogStack::Dialog::Awake();
  if (_closeButton) _closeButton->onClick.AddListener(this, &TutorialDialog::DismissAll);
}

engine::Ref<TutorialDialog> TutorialDialog::Show() const { return ShowOnAppStack(*this, true); }

void TutorialDialog::SetDialogCamera(const engine::Ref<engine::Camera>& camera) {
  if (_canvas) _canvas->SetWorldCamera(camera);
}

bool TutorialDialog::isTutorial(SharedConstants::MatchType type) const {
  return std::find(_tutorialTypes.begin(), _tutorialTypes.end(), type) != _tutorialTypes.end();
}

std::vector<SharedConstants::MatchType> TutorialDialog::GetTutorialTypes() const {
  std::vector<SharedConstants::MatchType> types;
  // Empty slots are skipped, so the result can be shorter than _tutorials. It reflects the entries
  // present, not the accepted types in _tutorialTypes.
  for (const auto& item : _tutorials)
    if (item) types.push_back(item->MatchType());
  return types;
}

void TutorialDialog::DismissAll() {
  const std::string externalId = engine::PlayerPrefs::GetString("external_player_id");
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (!externalId.empty() && nue && !nue->HasTag("MarketingNUEEventSent")) {
    if (engine::Ref<MirelleAnalytics> analytics = DynamicRef<>::FindByType<MirelleAnalytics>())
      analytics->LogNUECompletion(externalId);
    // The save runs on nue and not on this dialog, which is about to be closed by the Clear below.
    // The saved tag is what stops a later dismissal from reporting again.
    nue->StartCoroutine(nue->SaveTag(std::string("MarketingNUEEventSent")));
  }
  if (engine::Ref<Tolvar::DialogStack> dialogs = DynamicRef<>::FindByType<Tolvar::DialogStack>())
    dialogs->Clear();
}

// ---- training entries

void TutorialMenuItem::Awake() {
  if (const engine::Ref<engine::Button> button = gameObject().GetComponent<engine::Button>())
    button->onClick.AddListener(this, &TutorialMenuItem::SelectTutorial);
}

void TutorialMenuItem::Start() {
  // An entry without an assigned dialog takes one found among the live objects; if there is none,
  // SelectTutorial does nothing.
  if (!_menu) _menu = engine::FindObjectOfType<TutorialDialog>();
  Refresh();
}

void TutorialMenuItem::Refresh() {
  engine::Ref<MetaNue> nue = MetaNue::Current();
  // Without a MetaNue the match counts as not done, so the reward is shown. Refresh is called from
  // Start here, so a tag gained later shows only after another call.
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

std::string NueIntro::ShownLine() const {
  if (!_narratorContainer || !_narratorContainer->activeInHierarchy() || !_narratorText) return {};
  return _narratorText->text();
}

void NueIntro::TestSlide() {
  // The lower bound comes first, which makes the cast to an unsigned size valid. With three
  // slides, 1 to 3 pass and 3 picks index 2, while 0 and 4 log the error.
  if (_slideToTest < 1 || !std::in_range<std::size_t>(_slideToTest) ||
      static_cast<std::size_t>(_slideToTest) > _slides.size()) {
    Tolvar::Log::Error(
        "NueIntro", "no slide " + std::to_string(_slideToTest) + " among " + std::to_string(_slides.size()));
    return;
  }
  const Slide& slide = _slides[static_cast<std::size_t>(_slideToTest - 1)];
  if (_narratorContainer) _narratorContainer->SetActive(true);
  if (_narratorText) _narratorText->SetText(Localization::GetLocalizedString(slide.NarratorMessage));
  // All backgrounds go off before the chosen one goes on, so a background shared by two slides
  // ends up visible. The slide index and the timer are left as they are, so a running show carries
  // on from its own slide.
  for (const Slide& s : _slides)
    if (s.BackgroundImage) s.BackgroundImage->SetActive(false);
  if (slide.BackgroundImage) slide.BackgroundImage->SetActive(true);
}

void NueIntro::ShowNextSlide(bool advance) {
  if (advance) ++_slideIndex;
  // With three slides, the advance from index 2 gives 3 and leads on to the battle. Returning here
  // leaves the last background up meanwhile. An empty list gets here at once, since 0 >= 0.
  if (_slideIndex >= static_cast<int32_t>(_slides.size())) {
    GoToNue();
    return;
  }
  // Hide before show: on the first call both indices are 0, and the other order would hide the
  // slide just shown.
  if (_previousIndex < static_cast<int32_t>(_slides.size()) && _slides[_previousIndex].BackgroundImage)
    _slides[_previousIndex].BackgroundImage->SetActive(false);
  const Slide& slide = _slides[_slideIndex];
  if (slide.BackgroundImage) slide.BackgroundImage->SetActive(true);
  const bool narrated = !slide.NarratorMessage.empty();
  if (_narratorText && narrated) {
    // The key must be written before the text is enabled below, because NarratorStepRelay reads it
    // in OnEnable and would otherwise report the previous line.
    if (const engine::Ref<LocalizerMeshText> localizer =
            _narratorText->gameObject().GetComponent<LocalizerMeshText>())
      localizer->Key = slide.NarratorMessage;
    _narratorText->SetText(Localization::GetLocalizedString(slide.NarratorMessage));
  }
  if (_narratorContainer) {
    if (!narrated) {
      _narratorContainer->SetActive(false);
    } else if (!_narratorContainer->activeSelf()) {
      _narratorContainer->SetActive(true);
    } else if (_narratorText) {
      // Already showing the last slide's line: the new line is enabled
      // anew, as a shown line is.
      _narratorText->gameObject().SetActive(false);
      _narratorText->gameObject().SetActive(true);
    }
  }
  _previousIndex = _slideIndex;
  // A tap leaves the old timer pending. With 5 seconds a slide and a tap after 3, it would fire 2
  // seconds into the new slide and cut it short.
  if (_timer) StopCoroutine(_timer);
  _timer = StartCoroutine(SlideTimer());
}

engine::Routine NueIntro::SlideTimer() {
  co_await engine::Seconds{_timeToSkip};
  ShowNextSlide(true);
}

void NueIntro::GoToNue() {
  // A tap can still come in while the battle loads; this flag keeps it from asking for the battle
  // a second time.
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

// ---- step relays

namespace {

// Takes the key by value, so the routine owns its copy while it waits, frame by frame, for the
// view model to exist. A later slide may change the localizer's key in the meantime.
engine::Routine ReportNarratorKey(std::string key) {
  engine::Ref<NueEventViewModel> reports;
  while (!(reports = DynamicRef<>::FindByType<NueEventViewModel>())) co_await engine::NextFrame{};
  reports->TrySendNueStep(key);
}

}  // namespace

void NarratorStepRelay::OnEnable() {
  engine::Ref<LocalizerMeshText> text = gameObject().GetComponent<LocalizerMeshText>();
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  // Runs on the application, so the report does not depend on the narrator's text staying enabled
  // until the view model is found.
  if (text && app) app->StartCoroutine(ReportNarratorKey(text->Key));
}

void NarratorStepRelayDistributor::Awake() {
  // Passing true includes inactive children, so lines that are still hidden get a relay too. Texts
  // that have one are skipped, since a second relay would report each line twice.
  for (const engine::Ref<LocalizerMeshText>& text :
       gameObject().GetComponentsInChildren<LocalizerMeshText>(true))
    if (text && !text->gameObject().GetComponent<NarratorStepRelay>())
      text->gameObject().AddComponent<NarratorStepRelay>();
}

// ---- training banner

void TrainingModeBannerButton::Start() { StartCoroutine(Subscribe()); }

engine::Routine TrainingModeBannerButton::Subscribe() {
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events;
  while (!(events = DynamicRef<>::FindByType<RunBasedEvents::RunBasedEventsViewModel>()))
    co_await engine::NextFrame{};
  // Registered under this, the key that OnDestroy removes by. The direct update that follows is
  // needed because the event tells of changes and not of the mode already set.
  events->OnModeChanged.Add(this, [this] { UpdateProgress(); });
  UpdateProgress();
}

void TrainingModeBannerButton::UpdateProgress() {
  // On the application object, so that the update outlives the banner.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(UpdateRoutine(engine::Ref<TrainingModeBannerButton>(this)));
}

engine::Routine TrainingModeBannerButton::UpdateRoutine(engine::Ref<TrainingModeBannerButton> self) {
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events =
      DynamicRef<>::FindByType<RunBasedEvents::RunBasedEventsViewModel>();
  if (!events) co_return;
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  // The banner may have been destroyed during the wait, so self is tested before its fields are
  // used. The routine is static for the same reason: it has no this to go stale.
  if (!self || !MetaViewModel::Succeeded(mode) || !mode->Result()) co_return;
  if (mode->Result()->Type() != RunBasedEvents::ModeType::Training) co_return;
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (!nue || !self->_progress) co_return;
  // The pair is the finished and the total count: 2 of 5 is shown as "2/5".
  const auto [done, total] = nue->GetTrainingProgress();
  self->_progress->SetText(std::to_string(done) + "/" + std::to_string(total));
}

void TrainingModeBannerButton::OnClicked() {
  if (Tolvar::SceneOverrides::IsLandscapeMode()) {
    if (_modeSelectDialog) (void)ShowOnAppStack(*_modeSelectDialog, true);
  } else if (_trainingYardDialog) {
    (void)_trainingYardDialog->Show();
  }
}

void TrainingModeBannerButton::OnDestroy() {
  if (auto events = DynamicRef<>::FindByType<RunBasedEvents::RunBasedEventsViewModel>())
    events->OnModeChanged.RemoveAll(this);
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::NarratorStepRelay);
ENGINE_COMPONENT_OPS(Corvane::NarratorStepRelayDistributor);
ENGINE_COMPONENT_OPS(Corvane::TrainingModeBannerButton);
ENGINE_COMPONENT_OPS(Corvane::TutorialDialog);
ENGINE_COMPONENT_OPS(Corvane::TutorialMenuItem);
ENGINE_COMPONENT_OPS(Corvane::NueIntro);
ENGINE_COMPONENT_OPS(Corvane::HideDuringNUE);
ENGINE_COMPONENT_OPS(Corvane::TapToContinueNue);
