// Client handlers of the display, note, voice, history and emote messages.
#include "battle/link/BattleTutorial.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/messages/ClearNotes.h"
#include "battle/protocol/messages/DisplayMessage.h"
#include "battle/protocol/messages/EmoteRequested.h"
#include "battle/protocol/messages/Note.h"
#include "battle/protocol/messages/PlayVO.h"
#include "battle/protocol/messages/RequestProceed.h"
#include "battle/protocol/messages/SendGameHistory.h"
#include "battle/protocol/messages/ShowWaitingMessage.h"
#include "battle/state/ClientPlayer.h"
#include "common/LocalizationSource.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

// A wait from the server: negative or not-a-number counts as none.
float NonNegative(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }

}  // namespace

engine::Routine DisplayMessage::ProcessMessageClient(ClientStateBehaviour& state) {
  IBattleBanners& banners = state.Presentation().Banners();
  // The check repeats once a frame, so the text waits its turn for as long as another banner is
  // up.
  if (WaitForOtherMessages)
    while (banners.IsMessageDisplayed()) co_await engine::NextFrame{};
  // Exactly zero asks for the preference's default. A negative time is not zero, so it skips the
  // default and becomes no wait below: -5 gives 0 s.
  if (WaitTime == 0.0f)
    WaitTime = UseVFX ? state.UIPrefs().VfxMessageShowInterval : state.UIPrefs().ToolTipShowInterval;
  const float duration = NonNegative(WaitTime);
  if (!UseVFX) {
    // The tooltip runs as a coroutine of its own, so WaitTillDone alone decides whether this
    // handler lasts as long as the text.
    state.StartCoroutine(banners.ShowToolTipMessage(MessageKey, duration));
  } else {
    // An unknown key shows as itself; the text is shown as it stands, never
    // used as a format.
    banners.ShowCustomBanner(Harrowfen::Localization::LocalizationSource::GetText(MessageKey), duration,
                             UseSwirl, VOKey.value_or(""));
  }
  if (WaitTillDone) co_await engine::Seconds{duration};
}

engine::Routine ShowWaitingMessage::ProcessMessageClient(ClientStateBehaviour& state) {
  state.Presentation().Banners().ShowWaitingOnOpponent();
  // Without a co_ keyword the body would not be a coroutine and would have no Routine to return.
  co_return;
}

engine::Routine Note::ProcessMessageClient(ClientStateBehaviour& state) {
  // The controller is null outside a tutorial, and the note is then dropped.
  if (auto* nue = state.GameplayNue()) nue->ProcessNoteWhenReady(*this);
  co_return;
}

engine::Routine ClearNotes::ProcessMessageClient(ClientStateBehaviour& state) {
  if (auto* nue = state.GameplayNue()) {
    nue->ClearAllNotes();
    nue->ClearPersistentText();
  }
  co_return;
}

engine::Routine PlayVO::ProcessMessageClient(ClientStateBehaviour& state) {
  while (!state.Presentation().Banners().BattleInterfaceReady()) co_await engine::NextFrame{};
  if (Padding) co_await engine::Seconds{NonNegative(*Padding)};
  // Stays empty without a LivingID, which means a narrator. Otherwise an id counts as local unless
  // it is the remote player's, so it is also local while no remote player is known.
  std::optional<bool> speakerLocal;
  if (LivingID) {
    const auto& remote = state.RemotePlayer();
    speakerLocal = !(remote && remote->LivingID() == *LivingID);
  }
  state.Presentation().Banners().PlayVoiceLine(speakerLocal, EventName);
  // The presence of Delay decides, not its value: a delay of 0 still sends RequestProceed, a
  // missing one sends nothing.
  if (Delay) {
    co_await engine::Seconds{NonNegative(*Delay)};
    RequestProceed proceed;
    state.SendMessage(proceed);
  }
}

engine::Routine SendGameHistory::ProcessMessageClient(ClientStateBehaviour& state) {
  state.Presentation().Banners().AddGameHistory(GameHistoryEvents);
  co_return;
}

engine::Routine EmoteRequested::ProcessMessageClient(ClientStateBehaviour& state) {
  // Handling the same message object again shows nothing, as the flag is set before the emote is
  // shown.
  if (_shown) co_return;
  _shown = true;
  state.Presentation().Banners().ShowOpponentEmote(EmoteIndex);
}

}  // namespace Corvane
