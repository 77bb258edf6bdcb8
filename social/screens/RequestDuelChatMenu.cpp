/*
 * Takes a friendly duel from a press to the matchmaking dialog as a chain of coroutines: read the
 * play mode, ask to switch if it is not standard, read the selected deck, then fill the parameter
 * map and open the dialog. Challenges and accepted duels share StartEntry and differ only in the
 * optional duel id handed from step to step. _entryRunning covers the time up to the dialog, and
 * the dialog's own reference covers the time after it. A step that gives up goes through
 * CancelDuel, which makes the next press possible.
 */
#include "social/screens/RequestDuelChatMenu.h"

#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "decks/DeckResponse.h"
#include "decks/DeckViewModel.h"
#include "engine/TypeRegistration.h"
#include "matchmaking/IntroMatchMakingDialog.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "social/screens/DuelRequestButton.h"
#include "ui/DialogStack.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::Scripts::UI::Teams::FriendlyDuel::RequestDuelChatMenu, engine::Behaviour);
ENGINE_TYPE_INSTANTIATE(Corvane::Scripts::UI::Teams::FriendlyDuel::RequestDuelChatMenu);

namespace Corvane::Scripts::UI::Teams::FriendlyDuel {

namespace {

using Harrowfen::Localization::LocalizationSource;

std::string Text(std::string_view key) { return LocalizationSource::GetText(key); }

// An absent id becomes an empty std::any, not an empty string, so a reader of the map can tell
// none from "".
std::any TextOrNone(const std::optional<std::string>& value) { return value ? std::any(*value) : std::any(); }

}  // namespace

// "DuelId" is left out here; PrepareCombatData adds it, so its presence shows that an entry has
// reached the match parameters.
RequestDuelChatMenu::RequestDuelChatMenu() : data(std::make_shared<Tolvar::Intent::ExtrasMap>()) {
  data->Add("Scene", std::string("BattleScene"));
  data->Add("DeckId", std::any());
  data->Add("WayriderId", std::any());
  data->Add("MatchType", std::string("TeamsFriendlyMatch"));
  data->Add("Code", std::any());
  data->Add("DebugMatchArgs", std::any());
}

bool RequestDuelChatMenu::IsEntering() const {
  return _entryRunning || static_cast<bool>(_matchMakingInstance);
}

// The flag goes up before the coroutine starts, so a routine that ends at once can lower it
// without being overwritten here.
void RequestDuelChatMenu::StartEntry(std::optional<std::string> duelId) {
  _entryRunning = true;
  StartCoroutine(AskForDuel(std::move(duelId)));
}

void RequestDuelChatMenu::OnRequestDuelButton() {
  if (IsEntering()) {
    Tolvar::Log::Warn("Teams", "A friendly duel is already being entered");
    return;
  }
  if (_requestButton) _requestButton->OnDuelRequested();
  StartEntry(std::nullopt);
}

void RequestDuelChatMenu::AcceptDuel(std::string duelId) {
  if (IsEntering()) {
    Tolvar::Log::Warn("Teams", "A friendly duel is already being entered");
    return;
  }
  StartEntry(std::move(duelId));
}

// Stops no coroutine: it only lowers the flag and resets the button, so the steps in this class
// that call it go no further themselves.
void RequestDuelChatMenu::CancelDuel() {
  _entryRunning = false;
  if (_requestButton) _requestButton->OnRequestCanceled();
}

engine::Routine RequestDuelChatMenu::AskForDuel(std::optional<std::string> duelId) {
  auto events = DynamicRef<>::SearchByType<RunBasedEvents::RunBasedEventsViewModel>();
  co_await events->Wait();
  auto vm = events->Value();
  auto mode = vm ? vm->GetMode() : nullptr;
  if (mode) co_await engine::EnumPtr(mode);
  // The order matters: Result() is read only once the task is known to exist and not to have
  // faulted.
  if (!mode || mode->IsFaulted() || !mode->Result()) {
    CancelDuel();
    if (_messageDialog) _messageDialog->ShowMessageDialog(Text("errorTitle"), Text("genericError"), nullptr);
    co_return;
  }
  // _entryRunning stays true while the question is up, so further presses are still refused.
  if (mode->Result()->Type() != RunBasedEvents::ModeType::Standard) {
    ShowSetToStandardDialog(std::move(duelId));
    co_return;
  }
  co_await LaunchDuel(std::move(duelId));
}

void RequestDuelChatMenu::ShowSetToStandardDialog(std::optional<std::string> duelId) {
  if (!_cancelConfirmDialog) {
    CancelDuel();
    return;
  }
  // Only the yes and no callbacks move the entry on; a question closed without either would leave
  // _entryRunning true.
  _cancelConfirmDialog->BlockerDismisses = false;
  // An answer can come after the menu is gone, so the callbacks test this reference instead of
  // using a bare this.
  engine::Ref<RequestDuelChatMenu> self(this);
  _cancelConfirmDialog->Show(
      [self, duelId] {
        if (self) self->StartCoroutine(self->SelectStandardAndDuel(duelId));
      },
      [self] {
        if (self) self->CancelDuel();
      },
      Text("warning"), Text("AskToBeSetInStandard"), Text("selectionYes"), Text("selectionNo"));
}

engine::Routine RequestDuelChatMenu::SelectStandardAndDuel(std::optional<std::string> duelId) {
  if (auto vm = DynamicRef<>::FindByType<RunBasedEvents::RunBasedEventsViewModel>()) {
    auto set = vm->SetStandardMode();
    co_await engine::EnumPtr(set);
  }
  co_await LaunchDuel(std::move(duelId));
}

// The deck must be read first, because SendCombatRequest copies _deckID and _wrID into the map.
engine::Routine RequestDuelChatMenu::LaunchDuel(std::optional<std::string> duelId) {
  co_await GetDeckInfo();
  SendCombatRequest(std::move(duelId));
}

engine::Routine RequestDuelChatMenu::GetDeckInfo() {
  auto decks = DynamicRef<>::SearchByType<DeckViewModel>();
  co_await decks->Wait();
  auto vm = decks->Value();
  if (!vm) co_return;
  auto deck = vm->GetSelectedDeckInfo();
  co_await engine::EnumPtr(deck);
  // An unreadable deck goes ahead with the ids read before.
  if (deck && !deck->IsFaulted() && deck->Result()) {
    _deckID = deck->Result()->Id;
    _wrID = deck->Result()->WayriderId;
  }
}

// Each call overwrites all three keys, since the map outlives an entry: a challenge after "duel-7"
// puts none back under "DuelId".
void RequestDuelChatMenu::PrepareCombatData(const std::optional<std::string>& duelId) {
  data->Put("DeckId", TextOrNone(_deckID));
  data->Put("WayriderId", TextOrNone(_wrID));
  data->Put("DuelId", TextOrNone(duelId));
}

void RequestDuelChatMenu::SendCombatRequest(std::optional<std::string> duelId) {
  PrepareCombatData(duelId);
  // Nothing suspends between here and ShowDialog, so on the main thread no press can slip in
  // before _matchMakingInstance takes over the guard.
  _entryRunning = false;
  engine::Ref<Tolvar::DialogStack> dialogs = DynamicRef<>::FindByType<Tolvar::DialogStack>();
  if (!_matchMakingPrefab || !dialogs) {
    Tolvar::Log::Warn("Teams", "No matchmaking dialog to enter the friendly duel");
    CancelDuel();
    return;
  }
  _matchMakingInstance = dialogs->ShowDialog(*_matchMakingPrefab, true);
  if (!_matchMakingInstance) {
    CancelDuel();
    return;
  }
  // The callback holds the button itself, not the menu, so it does not depend on the menu still
  // existing.
  engine::Ref<DuelRequestButton> button = _requestButton;
  _matchMakingInstance->Enter(data, [button] {
    if (button) button->OnRequestCanceled();
  });
}

}  // namespace Corvane::Scripts::UI::Teams::FriendlyDuel
