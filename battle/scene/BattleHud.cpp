/*
 * Carries the battle hub's calls to the scene pieces wired into the HUD: the pass button, the turn
 * bar, the banner, the board and the history panel. Those references may be empty, so the methods
 * test them first and then do nothing, return a neutral value or log a warning. Time-outs travel
 * the other way: the turn bar's callback only raises a flag, and the hub's next TickTurnTimer
 * turns it into a press of the button. From OnEnable to OnDisable the HUD also listens to the
 * dialog stack, and on destruction it withdraws from the hub's views. The game id and hero names
 * go out to application objects looked up by type at the moment of the call.
 */
#include "battle/scene/BattleHud.h"

#include <optional>
#include <string>

#include "app/WayriderContainer.h"
#include "battle/board/ClientBoard.h"
#include "battle/board/DeckExhaustion.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/BattleSound.h"
#include "battle/scene/GameHistory.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/ReactionPlayer.h"
#include "battle/scene/TurnProgressBar.h"
#include "battle/scene/character/CharacterAnimationParams.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "battle/state/ClientPlayer.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/Wayrider.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/math/Guid.h"
#include "engine/routine/Waits.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/MatchmakingClient.h"
#include "telemetry/CrashReportManager.h"
#include "ui/DialogStack.h"

ENGINE_TYPE(Corvane::BattleHud, engine::Behaviour);

namespace Corvane {
namespace {

constexpr const char* kBattleHudTag = "battlehud";

// Keep has no key of its own and falls to the empty string; SetPassButtonLabel handles Keep before
// it gets here.
const char* CaptionKey(PassButtonLabel label) {
  switch (label) {
    case PassButtonLabel::Pass:
      return "pass";
    case PassButtonLabel::Attack:
      return "attack";
    case PassButtonLabel::EndDefense:
      return "endDefense";
    case PassButtonLabel::EndGame:
      return "EndGame";
    case PassButtonLabel::Keep:
      break;
  }
  return "";
}

}  // namespace

void BattleHud::Awake() {
  // The callback only sets a flag, so the press itself happens in TickTurnTimer, at a point the
  // hub chooses, and not in the middle of the bar's own update.
  if (TurnProgressBar) TurnProgressBar->OnLocalTimeOut = [this] { _localTimedOut = true; };
}

void BattleHud::OnEnable() {
  // The HUD's canvas is drawn over every camera, the dialogs' too: while the
  // application's dialog stack holds a dialog, the dialog takes the taps
  // (its buttons, its blocker), not the pass or options button beneath.
  _dialogStack = DynamicRef<>::FindByType<Tolvar::DialogStack>();
  // Without a dialog stack the raycaster keeps the state it has.
  if (!_dialogStack) return;
  _dialogStack->OnDialogChange.Add(this, [this](const std::string*) { FollowDialogStack(); });
  // A dialog that is already up raises no change, so the state is taken over once by hand.
  FollowDialogStack();
}

// The subscription is keyed by this object and must go here, or the stack would keep calling a
// lambda that holds a disabled or destroyed HUD.
void BattleHud::OnDisable() {
  if (_dialogStack) _dialogStack->OnDialogChange.RemoveAll(this);
  _dialogStack = {};
}

void BattleHud::FollowDialogStack() {
  const bool dialogUp = _dialogStack && _dialogStack->Count() > 0;
  // The enabled state should be the opposite of dialogUp, so equal values mean it is out of date.
  // With a dialog up and the raycaster on (true == true) it is switched off; with no dialog and
  // the raycaster on nothing is called.
  if (const engine::Ref<engine::GraphicRaycaster> raycaster = GetComponent<engine::GraphicRaycaster>())
    if (raycaster->enabled() == dialogUp) raycaster->SetEnabled(!dialogUp);
}

void BattleHud::OnDestroy() {
  if (!Hub) return;
  BattlePresentation::Views views = Hub->Presentation().Current();
  // Only entries that still point at this HUD are cleared, so a view that has since replaced it
  // stays in place.
  if (views.PassButton == this) views.PassButton = nullptr;
  if (views.Banners == this) views.Banners = nullptr;
  Hub->Presentation().Set(views);
}

// ---- pass button and timer ----

void BattleHud::SetPassButtonLabel(PassButtonLabel label) {
  if (!PhaseButton) return;
  // The whole refresh for the current phase (block, pulse, slide, sounds);
  // the hub's label is the caption, and Keep keeps the one shown.
  engine::UiMeshText* caption = PhaseButton->ButtonText.get();
  // Copied before the refresh, which can write a caption of its own; for Keep the copy is put back
  // afterwards.
  const std::string kept = caption ? caption->text() : std::string();
  PhaseButton->UpdatePassButton(std::nullopt);
  if (label != PassButtonLabel::Keep)
    PhaseButton->UpdateButtonText(CaptionKey(label));
  else if (caption)
    caption->SetText(kept);
}

void BattleHud::BlockPassButton() {
  if (PhaseButton) PhaseButton->SetInteractable(false);
}

void BattleHud::ActivateTurnTimer(bool localSide, float turnTimerLength, float urgentTime,
                                  float timerBuffer) {
  if (!TurnProgressBar) return;
  // Set again on each activation, as Awake could only reach a bar that was already assigned by
  // then.
  TurnProgressBar->OnLocalTimeOut = [this] { _localTimedOut = true; };
  TurnProgressBar->TimerBufferOverride = timerBuffer;
  TurnProgressBar->Activate(Hub.get(), turnTimerLength, urgentTime, localSide);
}

void BattleHud::AddTurnTime(float timeToAdd) {
  if (TurnProgressBar) TurnProgressBar->AddTimeDynamically(timeToAdd);
}

void BattleHud::ResetTurnTimer() {
  if (TurnProgressBar) TurnProgressBar->Reset();
}

// Returns true only for a time-out that no PhaseButton could take, which leaves the pass to the
// hub. The elapsed time is ignored here, since the bar reports the time-out through its callback.
bool BattleHud::TickTurnTimer(float) {
  const bool timedOut = _localTimedOut;
  // Cleared on reading, so one time-out leads to at most one press.
  _localTimedOut = false;
  if (!timedOut || !PhaseButton) return timedOut;
  // The time-out presses the button, as a tap does: the button passes a step
  // once, whichever came first.
  const int32_t before = PhaseButton->PressesSent();
  PhaseButton->OnPassPress();
  // Counted only if the press really sent something: with 4 sent before and 5 after, the time-out
  // made the pass; with 4 and 4 it did not. PassesByTap relies on this count.
  if (PhaseButton && PhaseButton->PressesSent() != before) ++_timeOutPasses;
  return false;
}

int32_t BattleHud::PassesByTap() const {
  // Taps are what remains of all presses sent: 5 sent with 2 by time-out gives 3.
  return PhaseButton ? PhaseButton->PressesSent() - _timeOutPasses : 0;
}

bool BattleHud::TurnTimerRunning() const { return TurnProgressBar && TurnProgressBar->Running(); }

bool BattleHud::TurnTimerUrgent() const {
  if (!TurnProgressBar) return false;
  // The bar keeps a separate urgency flag for each side; the one of the side now being timed
  // counts.
  return TurnProgressBar->Local() ? TurnProgressBar->AlreadyTriggeredUrgency
                                  : TurnProgressBar->AlreadyTriggeredUrgencyOpponent;
}

float BattleHud::TurnTimeLeft() const { return TurnProgressBar ? TurnProgressBar->TurnTimeLeft() : 0.0f; }

float BattleHud::UrgentTime() const {
  return TurnProgressBar ? TurnProgressBar->CalculatedUrgentTime() : 0.0f;
}

// ---- banners ----

void BattleHud::ShowBattleMessage(GameConstants::TurnMessage message, float seconds) {
  if (Banner) Banner->DisplayMessage(seconds, message, "", false);
}

void BattleHud::ShowDeckExhaustion(bool won, float) {
  if (Board && Board->DeckExhaustion) Board->DeckExhaustion->DisplayExhaustionMessage(won);
}

bool BattleHud::IsMessageDisplayed() const { return Banner && Banner->IsMessageDisplayed(); }

void BattleHud::StopAllMessages() {
  if (Banner) Banner->StopAllMessages();
}

// Without a board the routine ends at once, so a caller awaiting it goes on. The seconds are not
// used.
engine::Routine BattleHud::ShowCoinTossResult(bool localPlayerWon, SharedConstants::MulliganType mulligan,
                                              float) {
  if (!Board) co_return;
  co_await Board->ShowCoinTossResult(localPlayerWon, mulligan);
}

engine::Routine BattleHud::ShowToolTipMessage(std::string messageKey, float seconds) {
  if (!Board) {
    Tolvar::Log::Warn(kBattleHudTag,
                      "tooltip \"" + messageKey.substr(0, 64) + "\" not shown: the HUD has no board");
    co_return;
  }
  co_await Board->ShowToolTipMessageRoutine(std::move(messageKey), seconds);
}

// Without a banner the sound is dropped along with the text, as it is posted on the banner's
// object.
void BattleHud::ShowCustomBanner(std::string text, float seconds, bool swirl, std::string voKey) {
  if (!Banner) return;
  Banner->DisplayMessage(seconds, GameConstants::TurnMessage::Custom, text, swirl);
  PostBattleSound(voKey, engine::Ref<engine::GameObject>(&Banner->gameObject()));
}

void BattleHud::ShowWaitingOnOpponent() {
  if (Board) Board->ToggleWaitingOnOpponent(true);
}

bool BattleHud::BattleInterfaceReady() const { return static_cast<bool>(BattleSceneUIEnabler::Instance()); }

void BattleHud::PlayVoiceLine(std::optional<bool> speakerLocal, std::string eventName) {
  if (speakerLocal) {
    const engine::Ref<CharacterBehaviour>& speaker = *speakerLocal ? LocalCharacter : RemoteCharacter;
    const CharacterAnimationParams* profile = speaker ? speaker->AnimationParams().get() : nullptr;
    if (profile)
      for (const engine::Ref<CharacterEventID>& face : profile->_supportedFaceEvents)
        if (face && face->name() == eventName) {
          if (ReactionPlayer::Current())
            ReactionPlayer::Current()->TriggerCharacterEvent(face, *speakerLocal, nullptr);
          else
            Tolvar::Log::Warn(kBattleHudTag,
                              "face event \"" + eventName.substr(0, 64) + "\" not shown: no reaction player");
          // Leaves even when the face event was refused for want of a reaction player, so a listed
          // face event is never posted as a sound as well.
          return;
        }
  }
  PostBattleSound(eventName, engine::Ref<engine::GameObject>(&gameObject()));
}

// A squelched or refused emote leaves the index shown before untouched.
void BattleHud::ShowOpponentEmote(int32_t emoteIndex) {
  if (OpponentSquelched) return;
  // The hero found is stored in RemoteHero, so later emotes skip the search. The loop runs to the
  // end: of two infos with the same id the last one wins.
  if (!RemoteHero && Hub && Hub->RemotePlayer())
    for (const engine::Ref<WayriderInfo>& info : HeroInfos)
      if (info && info->WayriderId == Hub->RemotePlayer()->Definition()) RemoteHero = info;
  const std::size_t listed = RemoteHero ? RemoteHero->EmoteData.size() : 0;
  // With 5 emotes listed the count is 3, so index 2 is taken and 3 is refused. Without a hero it
  // is 0 and no index passes.
  const int32_t count = static_cast<int32_t>(std::min<std::size_t>(listed, MaxEmotes));
  if (emoteIndex < 0 || emoteIndex >= count) {
    Tolvar::Log::Warn(kBattleHudTag, "opponent emote " + std::to_string(emoteIndex) +
                                         " ignored: its hero has " + std::to_string(count) + " emotes");
    return;
  }
  _opponentEmote = emoteIndex;
}

void BattleHud::AddGameHistory(const std::vector<GameHistoryEvent>& events) {
  if (GameHistory) GameHistory->RefreshGameHistoryUI(events);
}

void BattleHud::LeaveBreadcrumb(std::string message) { Tolvar::Log::Info(kBattleHudTag, message); }

void BattleHud::NoteGameId(std::string_view gameId) {
  // The text is kept as given, even when it does not parse; only the matchmaker and the crash
  // reports get the parsed form.
  _gameId = gameId;
  // An id that is no GUID names no game: the last battle's id must not stay
  // to be shown, sent with a concession or carried by a crash report.
  const std::optional<engine::Guid> id = engine::Guid::Parse(gameId);
  // The options dialog names the game by the matchmaking client's id.
  const engine::Ref<Mirelle::Matchmaking::MatchmakingClient> matchmaker =
      DynamicRef<>::FindByType<Mirelle::Matchmaking::MatchmakingClient>();
  if (matchmaker) matchmaker->GameId = id.value_or(engine::Guid::Empty());
  // A crash report names it too.
  const engine::Ref<CrashReportManager> reports = DynamicRef<>::FindByType<CrashReportManager>();
  if (reports) reports->SetGameId(id ? std::optional<std::string>(id->ToString()) : std::nullopt);
  // Logged only if one of the two receivers exists, as otherwise nothing was cleared.
  if (!id && (matchmaker || reports))
    Tolvar::Log::Warn(kBattleHudTag, "the game id '" + std::string(gameId) + "' is no GUID");
}

void BattleHud::NoteHero(bool local, std::string_view heroId) {
  const engine::Ref<CrashReportManager> reports = DynamicRef<>::FindByType<CrashReportManager>();
  if (!reports) return;
  // A side without a hero must not keep the last battle's.
  std::optional<std::string> name;
  if (!heroId.empty()) {
    const engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
    // A missing container gives an empty info, which ends in the same fallback to the id as an
    // info without a name.
    const engine::Ref<WayriderInfo> info =
        heroes ? heroes->OpenWayriderInfo(heroId) : engine::Ref<WayriderInfo>();
    if (info && !info->Name.empty()) {
      name = info->Name;
    } else {
      name = std::string(heroId);
      Tolvar::Log::Warn(kBattleHudTag, "the hero '" + std::string(heroId.substr(0, 64)) +
                                           "' has no name: crash reports name it by its id");
    }
  }
  // An empty optional reaches the setter too, and that is how a side without a hero loses its old
  // name.
  if (local)
    reports->SetLocalWayrider(std::move(name));
  else
    reports->SetRemoteWayrider(std::move(name));
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::BattleHud);
