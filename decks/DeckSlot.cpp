/*
 * Draws one deck slot and runs the two flows a player can start from it. Both Setup overloads
 * store their state first and then call Show, which reads it. A click either inspects the stored
 * deck or, on an empty slot, leads to the new-deck dialog, while ReplaceDeck wraps the Replace
 * routine in a request that others can follow through Replacement. Both flows ask their questions
 * through Ask, which hands the answer back in a shared value because the dialog replies through
 * callbacks.
 */
#include "decks/DeckSlot.h"

#include <utility>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "decks/DeckInfo.h"
#include "decks/DeckSelectPreferences.h"
#include "decks/DeckViewModel.h"
#include "decks/NewDeckDialog.h"
#include "decks/WRDeckInspectDialog.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "net/webmanager/RoutineRunner.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::DeckSlot, engine::Behaviour);

namespace Corvane {
namespace {

// Waiting is the starting value and keeps Ask looping; once Ask has finished, the answer is Yes or
// No.
enum class Answer { Waiting, Yes, No };

// Shows the question on the dialog and waits, frame by frame, for its answer.
// No dialog counts as a no: nothing happens without the player's yes.
engine::Routine Ask(engine::Ref<::CancelConfirmDialog> dialog, std::string header, std::string body,
                    std::shared_ptr<Answer> answer) {
  using Harrowfen::Localization::LocalizationSource;
  if (!dialog) {
    Tolvar::Log::Error("Deck", "The deck slot has no confirmation dialog");
    *answer = Answer::No;
    co_return;
  }
  // The callbacks hold their own share of the answer, so it stays valid for a late reply even if
  // the routine is gone.
  engine::Ref<::CancelConfirmDialog> shown =
      dialog->Show([answer] { *answer = Answer::Yes; }, [answer] { *answer = Answer::No; },
                   LocalizationSource::GetText(header), LocalizationSource::GetText(body), "", "");
  // With no dialog on screen neither callback could be expected, and the loop below would wait
  // forever.
  if (!shown) *answer = Answer::No;
  while (*answer == Answer::Waiting) co_await engine::NextFrame{};
}

}  // namespace

DeckSlot::DeckSlot() = default;
DeckSlot::~DeckSlot() = default;

void DeckSlot::Awake() {
  if (engine::Ref<engine::Button> button = gameObject().GetComponent<engine::Button>())
    button->onClick.AddListener(this, &DeckSlot::OnClick);
}

void DeckSlot::OnDestroy() {
  // The listener was added with this object as its target, so it must not outlive the slot.
  if (engine::Ref<engine::Button> button = gameObject().GetComponent<engine::Button>())
    button->onClick.RemoveAll(this);
}

void DeckSlot::Setup(bool empty, bool selected, bool valid, int32_t deckCount,
                     const DeckResponse& defaultDeck, const std::optional<DeckResponse>& deck) {
  // Copies are kept because clicks use these decks long after the caller's references may have
  // ended.
  _currDeck = deck;
  _defaultDeck = defaultDeck;
  _selected = selected;
  _deckCount = deckCount;
  _empty = empty;
  if (_replaceButton) _replaceButton->SetActive(false);
  Show(empty, valid);
}

void DeckSlot::Setup(const DeckResponse& deck, const DeckValidationResponse& imported,
                     DeckShareType shareType, Action dismiss) {
  _currDeck = deck;
  _empty = false;
  if (_replaceButton) _replaceButton->SetActive(true);
  // Passed on to the inspect dialog when the slot is clicked.
  _replaceView = true;
  _dismissAction = std::move(dismiss);
  _deckToSave = imported;
  _shareType = shareType;
  // The stored selection is left as it was, so the highlight keeps its last state.
  Show(false, imported.IsValid);  // the mark tells whether the received deck is valid
}

void DeckSlot::Show(bool empty, bool valid) {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (engine::Ref<DeckSelectPreferences> looks =
          app && app->Preferences ? app->Preferences->GetPreference<DeckSelectPreferences>()
                                  : engine::Ref<DeckSelectPreferences>()) {
    // A missing sprite leaves the image's current one in place; only the enabled flags below
    // decide which image is seen.
    if (_emptyDeckImage && looks->EmptyDeckSprite) _emptyDeckImage->SetSprite(looks->EmptyDeckSprite);
    if (_deckImage && looks->FilledDeckSprite) _deckImage->SetSprite(looks->FilledDeckSprite);
  }
  if (_emptyDeckImage) _emptyDeckImage->SetEnabled(empty);
  if (_deckImage) _deckImage->SetEnabled(!empty);
  // The mark follows valid alone, whether or not the slot is empty.
  if (_deckWarningImage) _deckWarningImage->SetActive(!valid);
  if (_deckInfo) _deckInfo->gameObject().SetActive(!empty);
  if (!empty && _currDeck && _deckInfo)
    _deckInfo->SetDeck("", _currDeck->Name, _currDeck->Locked,
                       _currDeck->DeckColors.value_or(std::vector<SharedConstants::Color>{}));
  ShowSelected(_selected);
}

void DeckSlot::ShowSelected(bool selected) {
  _selected = selected;
  if (_selectionHighlight) _selectionHighlight->SetEnabled(selected);
}

// Opening may take several frames of waiting, so the click only starts the routine.
void DeckSlot::OnClick() { StartCoroutine(Click()); }

engine::Routine DeckSlot::Click() {
  if (!_empty) {
    // A filled slot shows its deck; without a deck there is nothing to show.
    if (_currDeck && _deckInspectDialog)
      WRDeckInspectDialog::Show(*_deckInspectDialog, *_currDeck, _replaceView);
    co_return;
  }
  auto events = DynamicRef<>::SearchByType<::RunBasedEvents::RunBasedEventsViewModel>();
  co_await events->Wait();
  if (engine::Ref<::RunBasedEvents::RunBasedEventsViewModel> model = events->Value()) {
    auto mode = model->GetMode();
    co_await engine::EnumPtr(mode);
    // The fault test comes first so that the result is read only from a request that succeeded. If
    // the mode can't be read, or is not an event, no question is asked and the dialog opens
    // directly.
    if (!mode->IsFaulted() && mode->Result() && mode->Result()->Type() == ::RunBasedEvents::ModeType::Event) {
      auto answer = std::make_shared<Answer>(Answer::Waiting);
      engine::Routine ask = Ask(_confirmDialog, LocConfirmHeader, LocSwitchToStandard, answer);
      co_await ask;
      if (*answer == Answer::No) co_return;
      // Reached only after a yes; the switch is awaited before the new-deck dialog opens.
      auto standard = model->SetStandardMode();
      co_await engine::EnumPtr(standard);
    }
  }
  if (!_dialogTemplate) {
    Tolvar::Log::Error("Deck", "The deck slot has no new-deck dialog");
    co_return;
  }
  engine::Ref<NewDeckDialog> dialog = _dialogTemplate->Show();
  if (!dialog) co_return;
  // The dialog is shown first because Show returns the instance that these values belong to.
  dialog->Slot = _slot;
  dialog->DefaultDeck = _defaultDeck;
  dialog->DeckCount = _deckCount;
}

void DeckSlot::ReplaceDeck() {
  // A second press during a running replacement is ignored, which keeps the same deck from being
  // replaced twice at once. A finished request may be followed by a new one.
  if (_replacingDeck && _replacingDeck->IsExecuting) return;
  // Made on first use and then shared by later replacements.
  if (!_runner) _runner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>(routineHost());
  _replacingDeck = ResumingAsyncRequest<bool>::Start(
      _runner, [this](EnumeratingAsyncRequest<bool>::Setter done) { return Replace(std::move(done)); });
}

engine::Routine DeckSlot::Replace(std::function<void(bool)> done) {
  auto answer = std::make_shared<Answer>(Answer::Waiting);
  engine::Routine ask = Ask(_confirmDialog, LocConfirmHeader, LocReplaceBody, answer);
  co_await ask;
  // A refusal and a missing deck both end as false, before anything is changed. Every way out of
  // this routine calls done, so the request receives its outcome.
  if (*answer != Answer::Yes || !_currDeck) {
    done(false);
    co_return;
  }
  auto decks = DynamicRef<>::SearchByType<DeckViewModel>();
  co_await decks->Wait();
  engine::Ref<DeckViewModel> model = decks->Value();
  if (!model) {
    done(false);
    co_return;
  }
  // The model deletes the old deck, saves the received one and, when that
  // save fails, creates the old deck again: nothing is lost.
  auto replaced = model->ReplaceDeck(*_currDeck, _deckToSave, _shareType);
  co_await engine::EnumPtr(replaced);
  const bool ok = !replaced->IsFaulted() && replaced->Result();
  // The result is reported before the dismiss action runs, so the request is settled whatever that
  // action does to the view. After a failure the view stays open.
  done(ok);
  if (ok && _dismissAction) _dismissAction();
}

}  // namespace Corvane
