#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "social/ChannelMessage.h"
#include "social/DonationRequestBlock.h"
#include "social/DuelRequestBlock.h"

namespace Corvane::Net {
struct TeamInfo;
class DuelRequestMessage;
class DuelExpiredMessage;
}  // namespace Corvane::Net

namespace Corvane::UI::Teams {

struct DonationMessageWithData;

// The rows of the team chat screen: the chat history (oldest first, muted
// runs collapsed and like system lines merged), the teammates' open material
// requests and open duels, merged by time into one list whose index 0 is the
// newest row.
//
// Rules:
// - A run of lines from muted players (any of them) keeps its first line only.
// - A system line like the last line merges with it into one merged line;
//   joins, leaves and admin lines are always alike, kicks by the same
//   initiator, promotions by the same initiator to the same rank, demotions
//   by the same initiator whatever the rank, duel lines never.
// - Rebuild requests only raise the pending rebuild (InPlace < ResetPosition);
//   EndOfFrame rebuilds once, however many requests the frame made.
// - While more history can be paged in, material requests older than every
//   other row are hidden.
// - Paging never takes the history past ChatConcurrentMessagesMax lines;
//   live lines are appended uncapped.
// - A page of exactly the size asked for that grew the history by less asks
//   for the shortfall at once (the top-up).
//
// Main thread only.
class TeamsChatTimeline {
 public:
  enum class PendingScrollerRebuild : int32_t { None = 0, InPlace = 1, ResetPosition = 2 };

  using Row = std::shared_ptr<Net::ITimestamped>;

  // Where the timeline reaches out: the chat view model's paging, the list
  // wrapper, the name look-up of former members. Unset hooks do nothing.
  struct Hooks {
    std::function<void(int32_t count)> RequestNewestHistory;
    std::function<void(int32_t count)> RequestOlderHistory;
    std::function<void(int32_t count, bool resetScrollPosition)> SetListItemCount;
    std::function<void(std::vector<std::string> ids)> LookUpNames;
    std::function<bool()> HasMoreChatHistory;
    std::function<bool()> LastRequestWasError;
    std::function<DateTime()> Now;
  };

  Hooks hooks;
  std::string LocalPlayerId;
  std::string ChatChannelName;
  int32_t ChatConcurrentMessagesMax = 0;
  int32_t HistoryRequestBatchSize = 0;
  // Set while the screen's refresh routine runs.
  bool RefreshRunning = false;
  // False while the screen's object is inactive: rebuilds are then owed.
  bool ActiveInHierarchy = true;
  bool QueueRefreshChat = false;

  std::vector<std::string> MutedPlayers;
  std::vector<Net::ChannelMessagePtr> ChatHistory;
  std::vector<std::shared_ptr<Net::DonationRequestBlock>> DonationRequests;
  std::vector<std::shared_ptr<Net::DuelRequestBlock>> DuelRequests;
  std::unordered_map<std::string, std::string> FormerMemberDisplayNames;
  std::unordered_map<std::string, int32_t> DonationProgressTracker;
  // The gain of the request since its row was last set up (0 for none),
  // taken once: the listed request then holds the progress reached, so a
  // later set-up (a rebuild, a recycled row) shows it without the gain.
  int32_t TakeDonationGain(const std::string& requestId);
  const Net::TeamInfo* CachedTeamInfo = nullptr;

  bool HistoryRequestInProgress = false;
  int32_t HistoryRequestedMessagesCount = 0;

  // A duel request becomes a row only when every filter accepts it (the
  // first refusal ends the check).
  std::vector<std::function<bool(const Net::DuelRequestMessage&)>> ValidateDuelRequestCallback;

  bool IsMuted(const std::string& playerId) const;
  bool IsRepeatMutedMessage(const Net::ChannelMessage& message) const;
  bool TryConsolidateSystemMessages(const Net::ChannelMessagePtr& message);
  static bool IsRepeatedSystemMessage(const Net::ChannelMessage& previous,
                                      const Net::ChannelMessage& message);

  // The first history page of a full load; the older pages.
  void StartFullLoad();
  void GetOlderMessages(int32_t count);
  void OnReceivedChatHistory(const std::vector<Net::ChannelMessagePtr>& page);
  void OnGetChatHistoryError();
  bool IsMoreChatHistoryAvailable() const;
  bool IsMoreChatAvailableAndNotLoading() const { return !RefreshRunning && IsMoreChatHistoryAvailable(); }

  void HandleChannelMessageReceived(const Net::ChannelMessagePtr& message);
  void HandleDonationMessageReceived(const DonationMessageWithData& update);
  void HandleDuelRequest(const std::shared_ptr<Net::DuelRequestMessage>& message);
  void HandleDuelExpired(const Net::DuelExpiredMessage& message);
  // Drops everything of the former team.
  void HandleMyTeamMembershipChanged();

  void ScheduleRebuildScroller(bool resetScrollPosition);
  PendingScrollerRebuild PendingRebuild() const { return _pendingScrollerRebuild; }
  // Runs the owed rebuild, if any; true when one ran.
  bool EndOfFrame();
  void RebuildScroller(bool resetScrollPosition);

  const std::vector<Row>& ScrollerList() const { return _scrollerList; }
  // Index 0 is the newest row; an item not in the list gives the row count.
  int32_t GetListItemIndex(const Net::ITimestamped* item) const;
  Row GetListItemForIndex(int32_t index) const;
  // The row template of a list index; empty outside the rows. A shared deck
  // whose text is no deck-share command is dropped from the history here.
  std::string GetElementTemplateName(int32_t index);

 private:
  PendingScrollerRebuild _pendingScrollerRebuild = PendingScrollerRebuild::None;
  std::vector<Row> _scrollerList;
};

}  // namespace Corvane::UI::Teams
