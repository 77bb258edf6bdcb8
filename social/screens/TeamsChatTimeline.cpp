/*
 * Keeps a team's chat lines, material requests and duels in separate stores and merges them into
 * one list of rows for the view. History pages and live messages pass the same muting and merging
 * checks before they enter ChatHistory. The live handlers change a store and call
 * ScheduleRebuildScroller, and EndOfFrame then builds _scrollerList once, however many changes
 * came in. That list runs from oldest to newest while the view counts from the newest, so the
 * index methods reverse it. History requests, name look-ups and view updates go out through hooks,
 * each tested before its call because it may be unset.
 */
#include "social/screens/TeamsChatTimeline.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_set>

#include "common/Log.h"
#include "social/ChatCommand.h"
#include "social/SystemMessages.h"
#include "social/TeamRecords.h"
#include "social/TeamsViewModel.h"

namespace Corvane::UI::Teams {

namespace {

using namespace Corvane::Net;
using Corvane::Scripts::Util::ChatCommand;
using Corvane::Scripts::Util::ShareDeckV1Command;

// Gives null both for a null item and for a row of another type, so callers can test and use the
// result in one step.
template <class T>
const T* As(const ITimestamped* item) {
  return dynamic_cast<const T*>(item);
}

// Without a team nobody is on the roster, so every sender not already known as a former member
// counts as unknown.
bool OnRoster(const TeamInfo* team, const std::string& id) {
  if (!team) return false;
  return std::any_of(team->Roster.begin(), team->Roster.end(),
                     [&](const TeamRosterEntry& e) { return e.ExternalPlayerId == id; });
}

// Text that is a valid command may still be a different one, so the parsed type is checked as
// well; a parse that yields nothing counts as no share.
bool IsShareDeckCommand(const std::string& text) {
  if (!ChatCommand::IsValidCommand(text)) return false;
  auto parsed = ChatCommand::ParseFrom(text);
  return parsed && dynamic_cast<const ShareDeckV1Command*>(parsed.get());
}

}  // namespace

// An empty id is never muted, even if the list holds one. Messages without a mute target rely on
// this.
bool TeamsChatTimeline::IsMuted(const std::string& playerId) const {
  return !playerId.empty() &&
         std::find(MutedPlayers.begin(), MutedPlayers.end(), playerId) != MutedPlayers.end();
}

// Collapses a run of muted lines into its first one. The two players need not be the same: a line
// from one muted player directly after a line from another is dropped too. It looks at the last
// entry of ChatHistory, so messages must be offered in order.
bool TeamsChatTimeline::IsRepeatMutedMessage(const ChannelMessage& message) const {
  return !ChatHistory.empty() && IsMuted(ChatHistory.back()->MuteTargetPlayerId()) &&
         IsMuted(message.MuteTargetPlayerId());
}

bool TeamsChatTimeline::IsRepeatedSystemMessage(const ChannelMessage& previous,
                                                const ChannelMessage& message) {
  if (!previous.IsSystemMessage() || !message.IsSystemMessage()) return false;
  // Equal dynamic types are required here, and that is what makes the static_casts of message
  // below valid once previous has been identified.
  if (typeid(previous) != typeid(message)) return false;
  if (auto* p = dynamic_cast<const PlayerKickedMessage*>(&previous))
    return p->Initiator.ExternalPlayerId ==
           static_cast<const PlayerKickedMessage&>(message).Initiator.ExternalPlayerId;
  // Promotions merge only for the same initiator and the same new rank: two members raised to one
  // rank by one leader share a line, while a third raised to another rank starts a new one.
  if (auto* p = dynamic_cast<const PlayerPromotedMessage*>(&previous)) {
    const auto& m = static_cast<const PlayerPromotedMessage&>(message);
    return p->Initiator.ExternalPlayerId == m.Initiator.ExternalPlayerId && p->NewRank == m.NewRank;
  }
  if (auto* p = dynamic_cast<const PlayerDemotedMessage*>(&previous))
    return p->Initiator.ExternalPlayerId ==
           static_cast<const PlayerDemotedMessage&>(message).Initiator.ExternalPlayerId;
  // Each duel stays separate. Other system messages of the same type, such as joins, merge whoever
  // they concern.
  if (dynamic_cast<const DuelMessage*>(&previous)) return false;
  return true;
}

// Returns true when the message has been absorbed into the last history entry, in which case the
// caller must not add it again. Only the last entry is considered, so a chat line between two
// joins keeps them apart.
bool TeamsChatTimeline::TryConsolidateSystemMessages(const ChannelMessagePtr& message) {
  if (ChatHistory.empty()) return false;
  ChannelMessagePtr& last = ChatHistory.back();
  if (auto* merged = dynamic_cast<ConsolidatedMessage*>(last.get())) {
    // A new message is compared with the newest one inside the merged entry, not with the entry
    // itself, whose type would never match.
    if (merged->Messages.empty() || !IsRepeatedSystemMessage(*merged->Messages.back(), *message))
      return false;
    merged->Messages.push_back(message);
    return true;
  }
  if (!IsRepeatedSystemMessage(*last, *message)) return false;
  // The merged entry takes the first message's timestamp, so the row keeps its place in the sort
  // as more messages join. For joins at 11 and 12 it stands at 11.
  auto merged = std::make_shared<ConsolidatedMessage>();
  merged->SetTimestamp(last->Timestamp());
  merged->ChannelName = last->ChannelName;
  merged->Messages = {last, message};
  // last is a reference into ChatHistory, so this swaps the entry in place and the history's size
  // doesn't change.
  last = merged;
  return true;
}

// ChatHistory's size is counted after merging, so a merged entry uses up one place of the limit
// however many messages it holds.
bool TeamsChatTimeline::IsMoreChatHistoryAvailable() const {
  return static_cast<int64_t>(ChatHistory.size()) < ChatConcurrentMessagesMax && hooks.HasMoreChatHistory &&
         hooks.HasMoreChatHistory();
}

// Only chat lines are dropped; requests and duels stay. The flag and the requested count are set
// before the hook runs, because OnReceivedChatHistory compares the page with that count.
void TeamsChatTimeline::StartFullLoad() {
  HistoryRequestInProgress = true;
  ChatHistory.clear();
  HistoryRequestedMessagesCount = HistoryRequestBatchSize;
  if (hooks.RequestNewestHistory) hooks.RequestNewestHistory(HistoryRequestedMessagesCount);
}

void TeamsChatTimeline::GetOlderMessages(int32_t count) {
  // Never asks for more than the limit leaves room for. With a limit of 100 and 95 entries held, a
  // request for 20 becomes 5; a history already over the limit gives 0 instead of a negative
  // count.
  const int64_t room =
      static_cast<int64_t>(ChatConcurrentMessagesMax) - static_cast<int64_t>(ChatHistory.size());
  count = static_cast<int32_t>(std::clamp<int64_t>(std::min<int64_t>(count, room), 0, INT32_MAX));
  HistoryRequestedMessagesCount = count;
  if (hooks.RequestOlderHistory) hooks.RequestOlderHistory(count);
}

// Takes a page that is older than what is held, ordered from oldest to newest. The page and the
// held history are run through the checks again as one sequence, so muted or repeated lines also
// collapse where the two meet. It schedules no rebuild itself.
void TeamsChatTimeline::OnReceivedChatHistory(const std::vector<ChannelMessagePtr>& page) {
  const std::size_t before = ChatHistory.size();
  std::vector<ChannelMessagePtr> sequence;
  sequence.reserve(page.size() + ChatHistory.size());
  for (const auto& m : page)
    if (m) sequence.push_back(m);
  sequence.insert(sequence.end(), ChatHistory.begin(), ChatHistory.end());
  ChatHistory.clear();
  std::vector<std::string> unknown;
  std::unordered_set<std::string> seen;
  for (const auto& message : sequence) {
    if (IsRepeatMutedMessage(*message)) continue;
    if (TryConsolidateSystemMessages(message)) continue;
    if (auto* chat = dynamic_cast<const ChatMessage*>(message.get())) {
      const std::string& id = chat->SenderExternalPlayerId;
      // Names are looked up for senders found neither among the former members nor on the roster.
      // seen keeps each id to one entry, however many lines that player wrote.
      if (!FormerMemberDisplayNames.contains(id) && !OnRoster(CachedTeamInfo, id) && seen.insert(id).second)
        unknown.push_back(id);
    }
    ChatHistory.push_back(message);
  }
  if (!unknown.empty() && hooks.LookUpNames) hooks.LookUpNames(std::move(unknown));
  const int64_t gain = static_cast<int64_t>(ChatHistory.size()) - static_cast<int64_t>(before);
  // A full page may still add few rows once lines have merged. If 20 were asked for, 20 came and
  // they added 15 entries, 5 more are requested, and the next page is then measured against 5. A
  // short page, a running refresh or a reached limit ends the loading.
  if (static_cast<int64_t>(page.size()) == HistoryRequestedMessagesCount &&
      gain < HistoryRequestedMessagesCount && !RefreshRunning && IsMoreChatHistoryAvailable()) {
    // HistoryRequestInProgress stays true on this path, as the load goes on with the next page.
    GetOlderMessages(static_cast<int32_t>(HistoryRequestedMessagesCount - gain));
    return;
  }
  HistoryRequestInProgress = false;
}

// What was loaded stays. The rebuild adds the offline row if LastRequestWasError reports the
// failure.
void TeamsChatTimeline::OnGetChatHistoryError() {
  HistoryRequestInProgress = false;
  ScheduleRebuildScroller(true);
}

void TeamsChatTimeline::HandleChannelMessageReceived(const ChannelMessagePtr& message) {
  if (!message || IsRepeatMutedMessage(*message)) return;
  if (TryConsolidateSystemMessages(message)) {
    ScheduleRebuildScroller(false);
    return;
  }
  ChatHistory.push_back(message);
  auto* chat = dynamic_cast<const ChatMessage*>(message.get());
  // The list jumps to its reset position for the player's own line or while the screen is hidden;
  // a line from someone else leaves the reader's position alone.
  ScheduleRebuildScroller(!ActiveInHierarchy || (chat && chat->SenderExternalPlayerId == LocalPlayerId));
}

// Hands out a gain once and forgets it, raising the listed row's progress by the same amount. A
// finished request has no row left, yet its last gain is still returned. An unknown id gives 0.
int32_t TeamsChatTimeline::TakeDonationGain(const std::string& requestId) {
  auto it = DonationProgressTracker.find(requestId);
  if (it == DonationProgressTracker.end()) return 0;
  const int32_t gain = it->second;
  DonationProgressTracker.erase(it);
  for (auto& r : DonationRequests)
    if (r->Id == requestId) r->Progress += gain;
  return gain;
}

void TeamsChatTimeline::HandleDonationMessageReceived(const DonationMessageWithData& update) {
  if (!update.Message) return;
  auto find = [&](const std::string& id) {
    return std::find_if(DonationRequests.begin(), DonationRequests.end(),
                        [&](const auto& r) { return r->Id == id; });
  };
  if (dynamic_cast<const DonationCreatedMessage*>(update.Message.get())) {
    if (!update.Data || IsMuted(update.Data->ExternalPlayerId)) return;
    DonationRequests.push_back(std::make_shared<DonationRequestBlock>(*update.Data));
    ScheduleRebuildScroller(true);
  } else if (dynamic_cast<const DonationUpdatedMessage*>(update.Message.get())) {
    auto it = find(update.Message->RequestId);
    if (it == DonationRequests.end() || !update.Data) return;
    // The row takes the new data but keeps the old progress, and the difference waits in the
    // tracker. From 3 to 5 the row stays at 3 with a gain of 2, and TakeDonationGain brings it to
    // 5. If 6 arrives before that, the gain is measured from 3 again and becomes 3, so overwriting
    // the entry loses nothing.
    auto replacement = std::make_shared<DonationRequestBlock>(*update.Data);
    const int64_t gain = static_cast<int64_t>(replacement->Progress) - (*it)->Progress;
    Tolvar::Log::Assert(gain >= 0, "Negative progress?");
    if (gain > 0) {
      DonationProgressTracker[replacement->Id] = static_cast<int32_t>(gain);
      replacement->Progress = (*it)->Progress;
    }
    *it = std::move(replacement);
    ScheduleRebuildScroller(false);
  } else if (dynamic_cast<const DonationFinishedMessage*>(update.Message.get())) {
    auto it = find(update.Message->RequestId);
    if (it == DonationRequests.end()) return;
    // Finishing counts as reaching the goal: a row at 7 of 10 leaves a gain of 3, and one already
    // past its goal leaves 0. This reads the row, so it has to come before the erase.
    DonationProgressTracker[update.Message->RequestId] = std::max((*it)->Goal - (*it)->Progress, 0);
    ScheduleRebuildScroller(false);
    DonationRequests.erase(it);
  }
}

void TeamsChatTimeline::HandleDuelRequest(const std::shared_ptr<DuelRequestMessage>& message) {
  if (!message || message->RequestorExternalPlayerId == LocalPlayerId) return;
  // Any one callback can refuse the duel; empty callbacks are passed over.
  for (const auto& accept : ValidateDuelRequestCallback)
    if (accept && !accept(*message)) return;
  // A duel the channel repeats keeps its one row.
  for (const auto& d : DuelRequests)
    if (d->DuelID == message->DuelId) return;
  auto block = std::make_shared<DuelRequestBlock>();
  block->Init(*message, CachedTeamInfo);
  DuelRequests.push_back(std::move(block));
  ScheduleRebuildScroller(true);
}

// An id that isn't listed, such as a duel refused earlier, changes nothing and causes no rebuild.
void TeamsChatTimeline::HandleDuelExpired(const DuelExpiredMessage& message) {
  auto it = std::find_if(DuelRequests.begin(), DuelRequests.end(),
                         [&](const auto& d) { return d->DuelID == message.DuelId; });
  if (it == DuelRequests.end()) return;
  DuelRequests.erase(it);
  ScheduleRebuildScroller(true);
}

// Rows and former members' names belong to the team that was left, so they are emptied before the
// next rebuild.
void TeamsChatTimeline::HandleMyTeamMembershipChanged() {
  ChatHistory.clear();
  DonationRequests.clear();
  DuelRequests.clear();
  FormerMemberDisplayNames.clear();
  ScheduleRebuildScroller(true);
}

// Several wishes in one frame become one rebuild, and the strongest wins: a later in-place wish
// must not cancel a reset. This depends on the enumerators being declared in rising order of
// strength.
void TeamsChatTimeline::ScheduleRebuildScroller(bool resetScrollPosition) {
  const auto wanted =
      resetScrollPosition ? PendingScrollerRebuild::ResetPosition : PendingScrollerRebuild::InPlace;
  if (wanted > _pendingScrollerRebuild) _pendingScrollerRebuild = wanted;
}

bool TeamsChatTimeline::EndOfFrame() {
  if (_pendingScrollerRebuild == PendingScrollerRebuild::None) return false;
  const bool reset = _pendingScrollerRebuild == PendingScrollerRebuild::ResetPosition;
  // Cleared before the rebuild, so a wish made while the view reads its rows, as
  // GetElementTemplateName can do, is kept for the next frame.
  _pendingScrollerRebuild = PendingScrollerRebuild::None;
  RebuildScroller(reset);
  return true;
}

void TeamsChatTimeline::RebuildScroller(bool resetScrollPosition) {
  // The pending wish has already been cleared, so this flag is what remembers that a hidden screen
  // still owes a refresh.
  if (!ActiveInHierarchy) {
    QueueRefreshChat = true;
    return;
  }
  _scrollerList.clear();
  _scrollerList.reserve(ChatHistory.size() + DonationRequests.size() + DuelRequests.size() + 1);
  _scrollerList.insert(_scrollerList.end(), ChatHistory.begin(), ChatHistory.end());
  _scrollerList.insert(_scrollerList.end(), DonationRequests.begin(), DonationRequests.end());
  _scrollerList.insert(_scrollerList.end(), DuelRequests.begin(), DuelRequests.end());
  // Rows with equal timestamps keep their insertion order: chat lines, then material requests,
  // then duels.
  std::stable_sort(_scrollerList.begin(), _scrollerList.end(),
                   [](const Row& a, const Row& b) { return a->Timestamp() < b->Timestamp(); });
  // While older chat can still be loaded, requests older than the first other row are left out, as
  // they would stand above a gap in the history. With requests at 5 and 8 and chat from 10 on,
  // both are hidden; they stay in DonationRequests and return once older lines are loaded.
  if (!DonationRequests.empty() && !ChatHistory.empty() && IsMoreChatHistoryAvailable()) {
    auto first = std::find_if(_scrollerList.begin(), _scrollerList.end(),
                              [](const Row& r) { return !As<DonationRequestBlock>(r.get()); });
    _scrollerList.erase(_scrollerList.begin(), first);
  }
  if (hooks.LastRequestWasError && hooks.LastRequestWasError()) {
    // Added after the sort, so it is the last entry and therefore index 0 in the view, whatever
    // the other timestamps are.
    auto offline = std::make_shared<ChatOfflineMessage>();
    offline->ChannelName = ChatChannelName;
    offline->SetTimestamp(hooks.Now ? hooks.Now()
                                    : DateTime(std::chrono::duration_cast<DateTimeTicks>(
                                          std::chrono::system_clock::now().time_since_epoch())));
    _scrollerList.push_back(std::move(offline));
  }
  if (hooks.SetListItemCount)
    hooks.SetListItemCount(static_cast<int32_t>(_scrollerList.size()), resetScrollPosition);
}

// Gives the view's index, counted from the newest: of three rows the oldest is 2. A row that isn't
// listed gives the row count, an index for which GetListItemForIndex returns null.
int32_t TeamsChatTimeline::GetListItemIndex(const ITimestamped* item) const {
  const auto count = static_cast<int32_t>(_scrollerList.size());
  for (int32_t i = 0; i < count; ++i)
    if (_scrollerList[i].get() == item) return count - 1 - i;
  return count;
}

TeamsChatTimeline::Row TeamsChatTimeline::GetListItemForIndex(int32_t index) const {
  const auto count = static_cast<int32_t>(_scrollerList.size());
  if (index < 0 || index >= count) return nullptr;
  return _scrollerList[count - 1 - index];
}

// Picks the row's template, and isn't const because a share that can't be read is removed from the
// history on the way. An index out of range gives an empty name.
std::string TeamsChatTimeline::GetElementTemplateName(int32_t index) {
  Row row = GetListItemForIndex(index);
  if (!row) return {};
  const ITimestamped* item = row.get();
  if (auto* chat = As<ChatMessage>(item)) {
    if (IsMuted(chat->MuteTargetPlayerId())) return "ChatDialog_System";
    return chat->SenderExternalPlayerId == LocalPlayerId ? "ChatDialog_You" : "ChatDialog_Them";
  }
  if (As<DonationRequestBlock>(item)) return "ChatDialog_CraftingRequest";
  if (As<DuelRequestBlock>(item)) return "ChatDialog_DuelRequest";
  if (auto* deck = As<DeckShareMessage>(item)) {
    if (!IsShareDeckCommand(deck->Message)) {
      // The message leaves ChatHistory, but _scrollerList still holds its row until the scheduled
      // rebuild, so a template name is returned for it all the same.
      std::erase_if(ChatHistory, [&](const ChannelMessagePtr& m) { return m.get() == item; });
      ScheduleRebuildScroller(false);
      return "ChatDialog_DeckSharing";
    }
    return IsMuted(deck->SenderExternalPlayerId) ? "ChatDialog_System" : "ChatDialog_DeckSharing";
  }
  return "ChatDialog_System";
}

}  // namespace Corvane::UI::Teams
