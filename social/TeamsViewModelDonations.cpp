// The material requests and friendly duels of TeamsViewModel.

#include <algorithm>

#include "common/DynamicRef.h"
#include "engine/math/Guid.h"
#include "engine/routine/Waits.h"
#include "progression/quests/QuestViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "social/SystemMessages.h"
#include "social/TeamsViewModel.h"
#include "social/TeamsViewModelRequests.h"

namespace Corvane::UI::Teams {

using namespace Net;

// ---- the caches ----

std::vector<DonationRequestBlock> TeamsViewModel::DonationRequestCache::UnexpiredRequests() const {
  // The clock is read once, so all entries are judged at the same instant. A request whose expiry
  // equals now counts as expired here, which matches the <= in ExpiredRequests: each entry falls
  // in exactly one of the two lists.
  const DateTime now = UtcNow();
  std::vector<DonationRequestBlock> out;
  for (const auto& r : _donationRequests) {
    if (r.ExpiresAt > now) out.push_back(r);
  }
  return out;
}

std::vector<DonationRequestBlock> TeamsViewModel::DonationRequestCache::ExpiredRequests() const {
  const DateTime now = UtcNow();
  std::vector<DonationRequestBlock> out;
  for (const auto& r : _donationRequests) {
    if (r.ExpiresAt <= now) out.push_back(r);
  }
  return out;
}

std::optional<DonationRequestBlock> TeamsViewModel::DonationRequestCache::NextExpiringRequest() const {
  // Works on a filtered copy, so an entry that has expired but is still cached can't be picked. An
  // empty cache gives no result either.
  const auto unexpired = UnexpiredRequests();
  if (unexpired.empty()) return std::nullopt;
  // min_element keeps the first of equal expiries: insertion order decides.
  return *std::min_element(unexpired.begin(), unexpired.end(),
                           [](const auto& a, const auto& b) { return a.ExpiresAt < b.ExpiresAt; });
}

void TeamsViewModel::DonationRequestCache::UpdateCachedDonationRequest(const DonationRequestBlock& request) {
  // Equal progress still replaces, so other changed fields get through: with 5 held, a block with
  // 5 overwrites it and one with 3 is dropped. Replacing in place keeps the entry's position, on
  // which the tie-break in NextExpiringRequest depends.
  auto it = std::find_if(_donationRequests.begin(), _donationRequests.end(),
                         [&](const auto& r) { return r.Id == request.Id; });
  if (it == _donationRequests.end()) {
    _donationRequests.push_back(request);
  } else if (it->Progress <= request.Progress) {
    *it = request;  // a reply that is behind the cache does not undo progress
  }
}

void TeamsViewModel::DonationRequestCache::RemovePlayerDonationRequests(const std::string& externalPlayerId) {
  std::erase_if(_donationRequests, [&](const auto& r) { return r.ExternalPlayerId == externalPlayerId; });
}

void TeamsViewModel::DonationRequestCache::RemoveExpiredDonationRequests() {
  const DateTime now = UtcNow();
  std::erase_if(_donationRequests, [&](const auto& r) { return r.ExpiresAt <= now; });
}

std::vector<DuelRequestBlock> TeamsViewModel::DuelRequestsCache::UnexpiredRequests() const {
  const DateTime now = UtcNow();
  std::vector<DuelRequestBlock> out;
  for (const auto& d : _DuelRequests) {
    if (d.ExpiresAt > now) out.push_back(d);
  }
  return out;
}

void TeamsViewModel::DuelRequestsCache::UpdateCachedDuelRequest(const DuelRequestBlock& block) {
  // Unlike material requests, there is no progress to compare: the latest block for a duel id
  // wins.
  auto it = std::find_if(_DuelRequests.begin(), _DuelRequests.end(),
                         [&](const auto& d) { return d.DuelID == block.DuelID; });
  if (it == _DuelRequests.end()) {
    _DuelRequests.push_back(block);
  } else {
    *it = block;
  }
}

void TeamsViewModel::DuelRequestsCache::RemovePlayerDuelRequests(const std::string& duelId) {
  // Matches on the duel id, so other duels of the same player stay cached.
  std::erase_if(_DuelRequests, [&](const auto& d) { return d.DuelID == duelId; });
}

// ---- material requests ----

bool TeamsViewModel::CanCreateDonationRequest() const {
  // A finished request that is still unclaimed blocks a new one even after the waiting time. The
  // time starts at DateTime::min(), so that last test passes until a reply sets a later one.
  return IsOnTeam() && _requestIdToClaim.empty() && _nextRequestAvailableAt < UtcNow();
}

void TeamsViewModel::UpdateCachedDonationRequest(const DonationRequestBlock& request) {
  _donationRequestCache.UpdateCachedDonationRequest(request);
}

void TeamsViewModel::ClearCachedDonationsData() {
  // Both must go together. With the request alone dropped, GetDonations would rebuild its answer
  // from the cache and not ask the server.
  _myTeamDonationRequests.reset();
  _donationRequestCache.Clear();
}

TeamsViewModel::RequestPtr<std::vector<DonationRequestBlock>> TeamsViewModel::GetDonations(OnError onError) {
  using Blocks = std::vector<DonationRequestBlock>;
  // A pending or finished request is shared by later callers, and their onError is then not used.
  // A faulted one falls through, so the next call tries again.
  if (_myTeamDonationRequests && !_myTeamDonationRequests->IsFaulted()) return _myTeamDonationRequests;
  // The server is asked only when the cache is empty. Count includes expired entries while the
  // result leaves them out, so a cache holding just two expired requests gives an empty list
  // without a call.
  if (_donationRequestCache.Count() != 0) {
    _myTeamDonationRequests = Finished(_donationRequestCache.UnexpiredRequests());
    return _myTeamDonationRequests;
  }
  Then<GetDonationsResponse, Blocks> then = [this](GetDonationsResponse reply, Request<Blocks>::Setter r) {
    // The claim id, the waiting time, the cache and the timer are updated before the result is
    // set, so whoever sees the result also sees matching state.
    _requestIdToClaim = reply.RequestIdToClaim;
    _nextRequestAvailableAt = reply.NextRequestAvailableAt;
    for (const auto& request : reply.DonationRequests) UpdateCachedDonationRequest(request);
    // Forced, because the reply may hold a request that expires sooner than the one a running
    // timer waits for.
    AwaitNextExpiringRequest(true);
    r(reply.DonationRequests);
    return engine::Routine();
  };
  return CachedRequest(_myTeamDonationRequests, TeamCall<GetDonationsResponse, Blocks>(
                                                    [](TeamsService& s) { return s.GetDonations({}); },
                                                    std::move(onError), true, then, Refetch::NotDonations));
}

TeamsViewModel::MaybeRequest<DonationRequestBlock> TeamsViewModel::GetDonation(std::string requestId,
                                                                               OnError onError) {
  using Block = std::optional<DonationRequestBlock>;
  Then<GetDonationResponse, Block> then = [this](GetDonationResponse reply, Request<Block>::Setter r) {
    // The cache may keep a block with more progress than this reply, yet the caller still gets the
    // reply's own block. Dropping the held list makes the next GetDonations build a new one that
    // includes this change.
    UpdateCachedDonationRequest(reply.DonationRequest);
    InvalidateTeamDonationRequests();
    r(reply.DonationRequest);
    return engine::Routine();
  };
  return StartRequest<Block>(TeamCall<GetDonationResponse, Block>(
      [id = std::move(requestId)](TeamsService& s) { return s.GetDonation({{id}}); }, std::move(onError),
      true, then));
}

void TeamsViewModel::AwaitNextExpiringRequest(bool forceRestart) {
  // Without forceRestart a running timer keeps its original target, even if the cache has changed
  // since it started.
  if (_awaitNextExpiringRequestTask.running()) {
    if (!forceRestart) return;
    _awaitNextExpiringRequestTask.Stop();
  }
  const auto next = _donationRequestCache.NextExpiringRequest();
  // With nothing unexpired the handle is left empty, so a later call can start a timer once a
  // request is cached.
  _awaitNextExpiringRequestTask = next ? StartCoroutine(ExpiryTimer(*next)) : engine::RoutineHandle{};
}

engine::Routine TeamsViewModel::ExpiryTimer(DonationRequestBlock request) {
  // The server clock runs on real time, whatever the game's time scale.
  while (UtcNow() < request.ExpiresAt) co_await engine::NextFrame{};
  // The player's own expired request must be noted for claiming before the removal below drops it
  // from the cache. If several are found, the last one is kept.
  const auto local = LocalPlayerId();
  for (const auto& expired : _donationRequestCache.ExpiredRequests()) {
    if (local && expired.ExternalPlayerId == *local) _requestIdToClaim = expired.Id;
  }
  _donationRequestCache.RemoveExpiredDonationRequests();
  // Dropped before the event, so a listener that calls GetDonations doesn't get the list that
  // still holds the expired requests.
  InvalidateTeamDonationRequests();
  OnDonationRequestsUpdated();
  // This routine is still running here. Its handle is cleared first, or the call below would take
  // it for an active timer and return without starting the next one.
  _awaitNextExpiringRequestTask = {};
  AwaitNextExpiringRequest(false);
}

TeamsViewModel::MaybeRequest<CreateDonationResponse> TeamsViewModel::CreateDonation(CraftingCurrency currency,
                                                                                    OnError onError) {
  CreateDonationRequest request;
  request.RequestCurrency = currency;
  return SendRequestAndShowErrors<CreateDonationResponse>(
      [request](TeamsService& s) { return s.CreateDonation(request); }, std::move(onError),
      [this](const CreateDonationResponse& response) {
        UpdateCachedDonationRequest(response.DonationRequest);
        // Together with the strict comparison in CanCreateDonationRequest, this holds back another
        // request until the new one's expiry has passed.
        _nextRequestAvailableAt = response.DonationRequest.ExpiresAt;
        AwaitNextExpiringRequest(false);
      },
      false);
}

TeamsViewModel::MaybeRequest<DonateToResponse> TeamsViewModel::DonateTo(std::string requestId,
                                                                        OnError onError) {
  // A new transaction per donation: the server counts a retried call once.
  const DonateToRequest request{std::move(requestId), engine::Guid::NewGuid().ToString()};
  // The transaction id is made outside the lambda and captured, so running the lambda again sends
  // the same id.
  return SendRequestAndShowErrors<DonateToResponse>(
      [request](TeamsService& s) { return s.DonateToRequest(request); }, std::move(onError),
      [this](const DonateToResponse& response) {
        UpdateCachedDonationRequest(response.UpdatedDonationRequest);
        RefreshCraftingInfo();
        // The inventory and quest models may be absent; their refresh is then skipped and the
        // donation still counts as made.
        if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value())
          inventory->CraftingDonationMade();
        if (engine::Ref<QuestViewModel> quests = _questViewModel->Value()) quests->InvalidateQuestData();
      },
      false);
}

TeamsViewModel::MaybeRequest<ClaimDonationResponse> TeamsViewModel::ClaimDonation(std::string requestId,
                                                                                  OnError onError) {
  return SendRequestAndShowErrors<ClaimDonationResponse>(
      [id = std::move(requestId)](TeamsService& s) { return s.ClaimDonation({{id}}); }, std::move(onError),
      [this](const ClaimDonationResponse&) {
        // Runs only for an accepted claim. After a refusal the id stays, so the player can claim
        // again and still can't create a new request.
        _requestIdToClaim.clear();
        RefreshCraftingInfo();
      },
      false);
}

engine::Routine TeamsViewModel::HandleDonationMessage(std::shared_ptr<DonationMessage> message,
                                                      bool raiseEventOnCompletion) {
  // The message supplies just the request id; the details are fetched, and GetDonation has already
  // updated the cache when the wait ends.
  auto fetched = GetDonation(message->RequestId, &IgnoreError);
  co_await engine::EnumPtr(fetched);
  // A fetch that failed (no popup for its code, a transport error) ends this quietly.
  if (fetched->IsFaulted() || !fetched->Result()) co_return;
  const DonationRequestBlock request = *fetched->Result();
  SetHasNewPlayerTeamInfo(true);
  if (std::dynamic_pointer_cast<DonationCreatedMessage>(message)) AwaitNextExpiringRequest(false);
  if (std::dynamic_pointer_cast<DonationFinishedMessage>(message)) {
    // Removes every cached request of that player, not just the finished one. This also takes out
    // the block that the fetch above has just stored.
    _donationRequestCache.RemovePlayerDonationRequests(request.ExternalPlayerId);
    InvalidateTeamDonationRequests();
    // With no known local player the comparison is false, so the finish is treated as another
    // player's: the new-information flag is taken back, though the closing event is still raised.
    if (LocalPlayerId() == request.ExternalPlayerId) {
      _requestIdToClaim = message->RequestId;
      OnDonationRequestsUpdated();
    } else {
      SetHasNewPlayerTeamInfo(false);
    }
  }
  if (raiseEventOnCompletion) OnDonationMessageReceived(DonationMessageWithData(message, request));
  OnNewPlayerTeamInfoReceived();
}

// ---- friendly duels ----

void TeamsViewModel::ClearCachedDuelData() {
  // Fetches add to the duel cache and remove nothing, so clearing it here is what drops duels that
  // the server no longer lists.
  _myTeamDuelRequests.reset();
  _duelRequestsCache.Clear();
}

TeamsViewModel::RequestPtr<std::vector<DuelRequestBlock>> TeamsViewModel::GetDuelsRequests(OnError onError) {
  using Blocks = std::vector<DuelRequestBlock>;
  // Replaces the held request even if it is still running.
  _myTeamDuelRequests = StartRequest<Blocks>(TeamCall<Blocks, Blocks>(
      [](TeamsService& s) { return s.GetDuelRequests({}); }, std::move(onError), false,
      [this](Blocks sent, Request<Blocks>::Setter r) {
        CacheDuels(sent);
        // The result is the whole unexpired cache, not just what was sent: with duel A cached and
        // B in the reply, the caller gets both.
        r(_duelRequestsCache.UnexpiredRequests());
        return engine::Routine();
      },
      Refetch::NotDuels));
  return _myTeamDuelRequests;
}

void TeamsViewModel::CacheDuels(const std::vector<DuelRequestBlock>& duels) {
  // Only the id, the requestor and the creation time are the server's; the
  // rest comes from the roster and the duel lifetime.
  std::optional<TeamInfo> team;
  // The return value isn't needed: without a cached team the optional stays empty and Init below
  // receives a null pointer.
  TryGetMyTeam_Cached(team);
  for (const DuelRequestBlock& sent : duels) {
    // Init takes a request message, so the server's three fields are put into one first.
    DuelRequestMessage message;
    message.DuelId = sent.DuelID;
    message.RequestorExternalPlayerId = sent.RequestorExternalPlayerId;
    message.SetTimestamp(sent.CreatedAt);
    DuelRequestBlock block;
    block.Init(message, team ? &*team : nullptr);
    _duelRequestsCache.UpdateCachedDuelRequest(block);
  }
}

void TeamsViewModel::HandleDuelMessage(const std::shared_ptr<ChannelMessage>& message) {
  if (auto request = std::dynamic_pointer_cast<DuelRequestMessage>(message)) {
    // Listeners of this event run before the new-information flag is set; those of
    // OnNewPlayerTeamInfoReceived see it set. Expired and completed duels are only passed on and
    // leave the flag alone, and no branch changes the duel cache itself.
    OnDuelRequestMessage(request);
    SetHasNewPlayerTeamInfo(true);
    OnNewPlayerTeamInfoReceived();
  } else if (auto expired = std::dynamic_pointer_cast<DuelExpiredMessage>(message)) {
    OnDuelExpiredMessage(expired);
  } else if (auto completed = std::dynamic_pointer_cast<DuelCompletedMessage>(message)) {
    OnDuelCompletedMessage(completed);
  }
}

}  // namespace Corvane::UI::Teams
