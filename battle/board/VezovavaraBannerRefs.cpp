/*
 * Shows battle messages on a banner, one after another. Requests go into a bounded queue that a
 * single coroutine drains, setting the text and then playing, pausing and resuming a timeline for
 * each. Prompts and the reconnection notice bypass the queue but use the same main timeline, so
 * the order in which they stop, rewind and play it matters. The coroutine handles tell whether a
 * display is running and must be cleared when it ends or is stopped.
 */
#include "battle/board/VezovavaraBannerRefs.h"

#include <algorithm>
#include <utility>

#include "app/Localization.h"
#include "battle/board/BannerTimeline.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Waits.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

namespace {
constexpr const char* kBannerTag = "Banner";

// The localised text of a key; nothing for an empty key.
std::string Localized(const std::string& key) {
  return key.empty() ? std::string() : Localization::GetLocalizedString(key);
}

void Show(const VezovavaraBannerRefs::MessageContainer& c, bool show) {
  if (engine::GameObject* g = c.SceneObject.get()) g->SetActive(show);
}
}  // namespace

// For Custom the text itself is returned in place of a key. A value outside the listed cases gives
// an empty key, and so an empty banner text.
std::string VezovavaraBannerRefs::KeyFor(GameConstants::TurnMessage msg, const std::string& customTxt) {
  using TM = GameConstants::TurnMessage;
  switch (msg) {
    case TM::StartGame:
      return "kickOff";
    case TM::ChooseBlockers:
      return "chooseBlockers";
    case TM::YourTurn:
      return "yourTurn";
    case TM::YourMove:
      return "yourMove";
    case TM::OpponentTurn:
      return "opponentTurn";
    case TM::Custom:
      return customTxt;
  }
  return {};
}

void VezovavaraBannerRefs::Awake() {
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  for (const MessageContainer* c : {&NetworkIssue, &CustomMessage})
    if (engine::GameObject* g = c->SceneObject.get())
      for (auto& r : g->GetComponentsInChildren<engine::MeshRenderer>(true)) renderers.push_back(r);
  ChangeSortingOrder(renderers);
}

void VezovavaraBannerRefs::ChangeSortingOrder(
    const std::vector<engine::Ref<engine::MeshRenderer>>& renderers) {
  for (const auto& r : renderers)
    if (r) r->SetSortingOrder(SortOrder);
}

void VezovavaraBannerRefs::DisplayMessage(float duration, GameConstants::TurnMessage msg,
                                          const std::string& locsKey, bool withSwirl) {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  // The text from locsKey is shown for Custom alone; for the other messages KeyFor picks a fixed
  // key and ignores it.
  Enqueue({msg, Localized(locsKey), duration, withSwirl});
  StartDisplayIfIdle();
}

void VezovavaraBannerRefs::DisplayMessage(float duration, GameConstants::TurnMessage msg,
                                          const std::string& formatLocsKey, bool withSwirl,
                                          const std::vector<std::string>& args) {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  // The format is translated first, so the arguments are filled into the text of the player's
  // language.
  Enqueue({msg, Format(Localized(formatLocsKey), args), duration, withSwirl});
  StartDisplayIfIdle();
}

void VezovavaraBannerRefs::Enqueue(DisplayMessageRequest request) {
  // The message on show has already left the queue and does not count toward the limit. The flag
  // keeps the warning to one until the queue drains or is cleared.
  if (_displayMessageQueue.size() >= kMaxQueued) {
    if (!_overflowLogged)
      Tolvar::Log::Warn(kBannerTag, "The banner queue is full; further messages are dropped until it drains");
    _overflowLogged = true;
    return;
  }
  _displayMessageQueue.push_back(std::move(request));
}

void VezovavaraBannerRefs::StartDisplayIfIdle() {
  if (_displayCoroutine && !_displayCoroutine.done()) return;
  _displayCoroutine = {};
  engine::RoutineHandle handle = StartCoroutine(DisplayQueue());
  // The routine can finish inside StartCoroutine, after clearing the handle itself; storing it
  // regardless would bring a finished handle back.
  if (!handle.done()) _displayCoroutine = handle;
}

engine::Routine VezovavaraBannerRefs::DisplayQueue() {
  while (!_displayMessageQueue.empty()) {
    // Taken out before the first wait, so clearing or extending the queue during the display
    // cannot affect this request.
    DisplayMessageRequest request = std::move(_displayMessageQueue.front());
    _displayMessageQueue.pop_front();
    if (_displayMessageQueue.empty()) _overflowLogged = false;
    SetDisplayMessage(request.TurnMsg, request.Msg);
    BannerTimeline* timeline = (request.WithSwirl ? Timeline : TimelineShort).get();
    if (!timeline) {
      Tolvar::Log::Warn(kBannerTag, "A banner message has no timeline to play on");
      // Without a timeline the text still stays up for the requested time before the next message
      // replaces it.
      co_await engine::Seconds{request.Time};
      continue;
    }
    timeline->SetTime(0.0f);
    timeline->Play();
    // A swirl message with no hold time plays straight through, without the pause, and leaves one
    // more frame before the next.
    if (request.WithSwirl && request.Time <= 0.0f) {
      co_await engine::Seconds{timeline->Duration};
      co_await engine::NextFrame{};
      continue;
    }
    // Waits up to the point where the banner is to freeze. The max keeps the wait from going
    // negative when the timeline is shorter than kPauseBeforeEnd.
    co_await engine::Seconds{request.WithSwirl ? std::max(0.0f, timeline->Duration - kPauseBeforeEnd)
                                               : kShortLead};
    // The timeline is fetched again after each wait, because it may have gone in the meantime.
    if (BannerTimeline* t = (request.WithSwirl ? Timeline : TimelineShort).get()) t->Pause();
    co_await engine::Seconds{request.Time};
    if (BannerTimeline* t = (request.WithSwirl ? Timeline : TimelineShort).get()) t->Resume();
  }
  _displayCoroutine = {};
}

void VezovavaraBannerRefs::SetDisplayMessage(GameConstants::TurnMessage msg, const std::string& customTxt) {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  // Both containers are hidden first, so the network notice and a message are not shown together.
  DeactivateAllMessages();
  // A custom text that is already localised passes the lookup unchanged.
  const std::string text = Localized(KeyFor(msg, customTxt));
  if (engine::MeshText* shadow = CustomMessage.TextMeshShadow.get()) shadow->SetText(text);
  if (engine::MeshText* main = CustomMessage.TextMesh.get()) main->SetText(text);
  Show(CustomMessage, true);
}

void VezovavaraBannerRefs::DeactivateAllMessages() {
  Show(NetworkIssue, false);
  Show(CustomMessage, false);
}

void VezovavaraBannerRefs::PlayAndPauseMessage(float /*duration: a prompt holds until hidden*/,
                                               GameConstants::TurnMessage msg,
                                               const std::string& formatLocsKey,
                                               const std::vector<std::string>& args) {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  SetDisplayMessage(msg, Format(Localized(formatLocsKey), args));
  // An earlier prompt still waiting would otherwise pause the timeline at its own time, in the
  // middle of the new one.
  if (_promptCoroutine) StopCoroutine(_promptCoroutine);
  _promptCoroutine = StartCoroutine(HoldPrompt());
}

engine::Routine VezovavaraBannerRefs::HoldPrompt() {
  if (BannerTimeline* t = Timeline.get()) {
    t->SetTime(0.0f);
    t->Play();
    co_await engine::Seconds{std::max(0.0f, t->Duration - kPauseBeforeEnd)};
  }
  // The prompt stays frozen with its text up after this routine has ended; the routine does not
  // resume it.
  if (BannerTimeline* t = Timeline.get()) t->Pause();
  _promptCoroutine = {};
}

engine::Routine VezovavaraBannerRefs::ShowCoinTossResult(bool wonCoinToss, float addedDuration) {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  Enqueue(
      {GameConstants::TurnMessage::Custom, wonCoinToss ? "youGoFirst" : "extraCard", addedDuration, true});
  // When a display is already running, the result waits its turn in the queue and the caller is
  // not held up. Otherwise the caller waits below until the whole queue has been shown.
  if (_displayCoroutine && !_displayCoroutine.done()) co_return;
  engine::RoutineHandle handle = StartCoroutine(DisplayQueue());
  if (handle.done()) co_return;
  _displayCoroutine = handle;
  co_await handle;
}

void VezovavaraBannerRefs::ShowReconnectionMessage(bool show) {
  if (!show) {
    Show(NetworkIssue, false);
    if (BannerTimeline* t = Timeline.get()) {
      // The main timeline is shared with the messages, so the hold set for the notice is taken off
      // again here.
      t->HoldAtEnd = false;
      t->Stop();
    }
    return;
  }
  BannerTimeline* t = Timeline.get();
  const engine::GameObject* notice = NetworkIssue.SceneObject.get();
  // A playing banner is not interrupted, and repeated calls do not restart a notice that is
  // already up.
  if ((t && t->IsPlaying()) || (notice && notice->activeSelf())) return;
  DeactivateAllMessages();
  Show(NetworkIssue, true);
  if (t) {
    t->SetTime(0.0f);
    t->HoldAtEnd = true;
    t->Play();
  }
}

void VezovavaraBannerRefs::StopAllMessages() {
  if (_displayCoroutine) StopCoroutine(_displayCoroutine);
  // A stopped routine does not reach its own last line, so its handle is cleared here.
  _displayCoroutine = {};
  if (_promptCoroutine) StopCoroutine(_promptCoroutine);
  _promptCoroutine = {};
  _displayMessageQueue.clear();
  _overflowLogged = false;
  if (BannerTimeline* t = Timeline.get(); t && t->IsPlaying()) t->Stop();
}

void VezovavaraBannerRefs::HideTimeline() {
  StopAllMessages();
  gameObject().SetActive(false);
}

bool VezovavaraBannerRefs::IsMessageDisplayed() const {
  const BannerTimeline* t = Timeline.get();
  // The timeline check also covers the closing part, which can play on after the queue routine has
  // ended.
  return (_displayCoroutine && !_displayCoroutine.done()) || !_displayMessageQueue.empty() ||
         (t && t->IsPlaying());
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::VezovavaraBannerRefs, engine::Behaviour);
