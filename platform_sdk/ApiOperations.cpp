// The facade's operations: friends, invites, blocks, private messages,
// presence, game channels, profiles and language.
#include <set>
#include <unordered_map>

#include <boost/json.hpp>

#include "platform/realtime/RealtimeClient.h"
#include "platform_sdk/Api.h"
#include "platform_sdk/ChannelManagement/GameChannelManager.h"
#include "platform_sdk/Exceptions/ArgumentException.h"
#include "platform_sdk/Exceptions/ErrorText.h"
#include "platform_sdk/Exceptions/PubsubExceptions.h"
#include "platform_sdk/FriendManagement/FriendManager.h"
#include "platform_sdk/HttpUtilities/Http.h"
#include "platform_sdk/HttpUtilities/Utf8.h"
#include "platform_sdk/LanguageManagement/LanguageManager.h"
#include "platform_sdk/Model/Constants.h"
#include "platform_sdk/Model/UnixTime.h"
#include "platform_sdk/PresenceManagement/PresenceManager.h"
#include "platform_sdk/ProfileManagement/ProfileManager.h"

namespace Brennic::Platform::Sdk {

namespace rt = platform::realtime;
using Exceptions::PubsubUserNotFoundException;
using Model::Constants;

namespace {

// Shown as the name in a block whose profile could not be fetched, so that the block itself can
// still be listed.
constexpr const char* kUnknownUser = "<Unknown User>";
// 946,684,740 seconds of time tokens: every stored message counts.
constexpr int64_t kCountWindow = 9466847400000000;

// The result of a step that finds the facade destroyed when its turn comes. The caller gets a
// rejection instead of a promise that never settles.
Promise<void> Gone() { return Promise<void>::Rejected(Exceptions::PlatformException(false, "the facade is gone")); }

// Wraps a payload in the two fields that OnMessage and the history calls read: {"type": ...,
// "payload": ...}.
boost::json::value Envelope(const char* type, boost::json::value payload) {
  return boost::json::object{{Constants::MESSAGE_FIELD_TYPE, type}, {Constants::MESSAGE_FIELD_PAYLOAD, std::move(payload)}};
}

// Text that is not UTF-8 would reach every subscriber as malformed JSON: it
// is refused before anything is published.
bool Publishable(const boost::json::value& message) {
  // Checks the serialized text, so member names and nested strings are covered as well as the
  // message's own text.
  return HttpUtilities::IsValidUtf8(boost::json::serialize(message));
}

// A rejected promise and not a throw, so callers handle this failure in the same way as one from
// the network.
Promise<void> NotPublishable() {
  return Promise<void>::Rejected(Exceptions::ArgumentException("Message not sent: it is not valid UTF-8", "message"));
}

}  // namespace

// ---- friends and invites ---------------------------------------------------

Promise<std::vector<Model::ProfileWithPresence>> Api::GetFriends(bool useCache) {
  // The managers are captured and not the facade, so the chain can finish even if the facade is
  // released meanwhile.
  auto friends = friendManager_;
  auto presence = presenceManager_;
  // With useCache the stored list is used as it stands. Otherwise it is fetched first, and a
  // failed fetch rejects the call before the cache is read.
  Promise<void> first = useCache ? Promise<void>::Resolved() : friends->RetrieveFriendList();
  return first.Then([friends, presence] {
    auto profiles = std::make_shared<std::unordered_map<std::string, Model::Profile>>();
    auto ids = std::make_shared<std::vector<std::string>>();
    for (const auto& f : friends->GetFriends()) {
      // There would be nothing to return for a friend without a profile, so no presence is
      // requested for one.
      if (!f.Profile) continue;
      (*profiles)[f.AccountID] = *f.Profile;
      ids->push_back(f.AccountID);
    }
    return presence->FetchMultipleFriendPresences(ids).Then(
        [profiles](const std::unordered_map<std::string, Model::Presence>& found) {
          std::vector<Model::ProfileWithPresence> out;
          // The result follows the presences found: a friend for whom none came back is left out.
          // The order is that of an unordered map and may change from call to call.
          for (const auto& [id, p] : found) {
            if (auto it = profiles->find(id); it != profiles->end()) out.push_back({it->second, p});
          }
          return out;
        });
  });
}

Promise<std::vector<Model::FriendInviteIncoming>> Api::GetIncomingInvites() {
  // Answers from the cache without a request. The promise only keeps the signature in line with
  // the other operations.
  return Promise<std::vector<Model::FriendInviteIncoming>>::Resolved(friendManager_->GetIncomingInvites());
}

Promise<std::vector<Model::FriendInviteOutgoing>> Api::GetOutgoingInvites() {
  return Promise<std::vector<Model::FriendInviteOutgoing>>::Resolved(friendManager_->GetOutgoingInvites());
}

Promise<void> Api::InviteFriendByEmail(const std::string& email) {
  // The four ways to invite differ only in the request. What happens with the reply, events
  // included, is shared in HandleInviteResponse.
  return HandleInviteResponse(friendManager_->SendInviteByEmail(email));
}
Promise<void> Api::InviteFriendByDisplayName(const std::string& displayName) {
  return HandleInviteResponse(friendManager_->SendInviteByDisplayName(displayName));
}
Promise<void> Api::InviteFriendByAccountID(const std::string& accountID) {
  return HandleInviteResponse(friendManager_->SendInviteByAccountID(accountID));
}
Promise<void> Api::InviteFriendByPersonaID(const std::string& personaID) {
  return HandleInviteResponse(friendManager_->SendInviteByPersonaID(personaID));
}

Promise<void> Api::InviteFriendFreeform(const std::string& userText) {
  // A display name with its number ("Ann#1234"); anything else is an e-mail
  // address. The text is the player's: matched without backtracking blow-up
  // (one pass from the end).
  const auto hash = userText.rfind('#');
  // Both sides of the last '#' need at least one character. "Ann#1234" has it at 3 of 8 characters
  // and passes; "#1234" (position 0) and "Ann#" (nothing after it) are treated as e-mail
  // addresses.
  bool byName = hash != std::string::npos && hash > 0 && hash + 1 < userText.size();
  // Without a '#', hash + 1 wraps round to 0, but byName is already false and the loop body does
  // not run. "Ann#12a4" stops at the 'a' and goes out as e-mail.
  for (std::size_t i = hash + 1; byName && i < userText.size(); ++i) {
    byName = userText[i] >= '0' && userText[i] <= '9';
  }
  // Only breaks before the '#' matter here, as the digit check has ruled out those after it. If
  // there is no break, the search gives npos, which is never less than hash.
  if (byName && userText.find_first_of("\r\n") < hash) byName = false;  // "." does not match a line break
  return byName ? InviteFriendByDisplayName(userText) : InviteFriendByEmail(userText);
}

Promise<void> Api::HandleInviteResponse(Promise<Model::FriendInviteResponse> reply) {
  std::weak_ptr<Api> weak = weak_from_this();
  // The reply either carries a friend, when the invite led straight to a friendship, or an invite
  // that is now waiting. The first raises the friend event, the second the outgoing invite event.
  return reply.Then([weak](const Model::FriendInviteResponse& r) {
    auto self = weak.lock();
    if (!self) return;
    if (r.Friend) {
      // Started but not waited for: the invite has succeeded, and a failed presence lookup or
      // announcement must not turn it into an error for the caller.
      self->SendFriendEvent(*r.Friend).Done([] {}, [](std::exception_ptr) {});
    } else {
      Events::OutgoingInviteAddedEvent e;
      e.Invite = r.FriendInvite.value_or(Model::FriendInviteOutgoing{});
      self->Raise(self->callbacks_.OutgoingInviteAddedCallback, e);
    }
    // Runs for both kinds of reply, because the platform may list invites that the new state has
    // made void.
    self->ApplyRemovedInvites(r.RemovedFriendInviteIDs);
  });
}

void Api::ApplyRemovedInvites(const std::vector<std::string>& ids) {
  // The IDs don't say which direction an invite had, so each is tried in both lists. One that is
  // held in neither raises no event, which makes it harmless to apply the same list twice, once
  // from a reply and once from a notice.
  for (const auto& id : ids) {
    std::optional<Model::FriendInviteIncoming> incoming;
    // The invite leaves the cache before the host is told, so a callback that reads the list no
    // longer finds it.
    if (friendManager_->RemoveIncomingInvite(id, incoming) && incoming) {
      Events::IncomingInviteRemovedEvent e;
      e.Invite = *incoming;
      Raise(callbacks_.IncomingInviteRemovedCallback, e);
    }
    std::optional<Model::FriendInviteOutgoing> outgoing;
    if (friendManager_->RemoveOutgoingInvite(id, outgoing) && outgoing) {
      Events::OutgoingInviteRemovedEvent e;
      e.Invite = *outgoing;
      Raise(callbacks_.OutgoingInviteRemovedCallback, e);
    }
  }
}

Promise<void> Api::AcceptFriendInvite(const std::string& inviteID) {
  std::weak_ptr<Api> weak = weak_from_this();
  return friendManager_->AcceptFriendInvite(inviteID).Then([weak](const Model::AcceptFriendInviteResponse& r) {
    auto self = weak.lock();
    if (!self) return;
    // The friend event has to wait for a presence lookup, while the removals below are applied at
    // once. The host can thus see the invites go before the friend appears.
    if (r.Friend) self->SendFriendEvent(*r.Friend).Done([] {}, [](std::exception_ptr) {});
    self->ApplyRemovedInvites(r.RemovedFriendInviteIDs);
  });
}

Promise<void> Api::DeclineFriendInvite(const std::string& inviteID) {
  std::weak_ptr<Api> weak = weak_from_this();
  return friendManager_->DeclineFriendInvite(inviteID).Then(
      [weak](const std::optional<Model::FriendInviteIncoming>& removed) {
        auto self = weak.lock();
        // No invite comes back when the cache did not hold it. The call still succeeds, only
        // without an event.
        if (!self || !removed) return;
        Events::IncomingInviteRemovedEvent e;
        e.Invite = *removed;
        self->Raise(self->callbacks_.IncomingInviteRemovedCallback, e);
      });
}

Promise<void> Api::RevokeFriendInvite(const std::string& inviteID) {
  std::weak_ptr<Api> weak = weak_from_this();
  // Mirrors DeclineFriendInvite for the other direction: the event carries the invite that the
  // manager took from its cache.
  return friendManager_->RevokeFriendInvite(inviteID).Then(
      [weak](const std::optional<Model::FriendInviteOutgoing>& removed) {
        auto self = weak.lock();
        if (!self || !removed) return;
        Events::OutgoingInviteRemovedEvent e;
        e.Invite = *removed;
        self->Raise(self->callbacks_.OutgoingInviteRemovedCallback, e);
      });
}

// Raises no event itself. The host hears of the removal when the platform's notice reaches
// OnMessage.
Promise<void> Api::RemoveFriend(const std::string& friendAccountID) { return friendManager_->RemoveFriend(friendAccountID); }

// Fetches the friend's presence, tells the host, then announces the player so that the new friend
// can see them online. If the presence can't be fetched, neither the event nor the announcement
// follows.
Promise<void> Api::SendFriendEvent(const Model::Friend& f) {
  std::weak_ptr<Api> weak = weak_from_this();
  // The profile's account ID is preferred and the friend's own field is used only when there is no
  // profile.
  const std::string account = f.Profile ? f.Profile->AccountID : f.AccountID;
  return presenceManager_->FetchFriendPresence(account).Then([weak, f](const Model::Presence& presence) {
    auto self = weak.lock();
    if (!self) return Gone();
    Events::FriendAddedEvent e;
    e.Friend = f;
    e.Presence = presence;
    self->Raise(self->callbacks_.FriendAddedCallback, e);
    // The returned promise follows the announcement. It can therefore be rejected although the
    // friend event has already been raised.
    return self->AnnouncePresence();
  });
}

// A presence announcement (state connected) on the session's egress groups.
Promise<void> Api::AnnouncePresence() {
  // Both are needed: the client to send and social_ for the groups to send to. Before they are set
  // up, the call is rejected as not ready.
  if (!realtimeClient_ || !social_) return Promise<void>::Rejected(Exceptions::PubsubUnreadyException());
  std::weak_ptr<Api> weak = weak_from_this();
  return realtimeClient_->AnnouncePresence(social_->PresenceEgressChannelGroups, {{"state", "connected"}})
      .Then([weak](const rt::RealtimeStatus& status) {
        auto self = weak.lock();
        // A finished request can still report a failure in its status. HandleRealtimeStatus turns
        // that into the outcome the caller sees.
        return self ? self->HandleRealtimeStatus(status) : Gone();
      });
}

// ---- blocks ----------------------------------------------------------------

Promise<Model::Block> Api::BlockUser(const std::string& userAccountID) {
  auto profiles = profileManager_;
  // The block is made first and the name looked up after it. By then the block exists, so a failed
  // lookup is turned into an empty optional and must not make the call look failed.
  return friendManager_->BlockUser(userAccountID).Then([profiles](const Model::BlockResponse& r) {
    return profiles->GetProfileByAccountID(r.BlockedAccountID)
        .Then([](const Model::Profile& p) { return std::optional<Model::Profile>(p); },
              [](std::exception_ptr) { return std::optional<Model::Profile>(); })
        .Then([r](const std::optional<Model::Profile>& p) {
          return Model::Block{r.BlockedAccountID, p ? p->DisplayName : kUnknownUser, r.BlockID, r.CreatedAt};
        });
  });
}

Promise<Model::GetBlocksResponse> Api::GetBlocks(int32_t maxCount, const std::string& since) {
  auto profiles = profileManager_;
  return friendManager_->GetBlocks(maxCount, since).Then([profiles](const Model::BlocksResponse& r) {
    std::vector<std::string> ids;
    // Keeps one ID for each account in order of first appearance, so blocks on a, b and a ask for
    // the profiles of a and b.
    std::set<std::string> seen;
    for (const auto& b : r.Blocks) {
      if (seen.insert(b.BlockedAccountID).second) ids.push_back(b.BlockedAccountID);
    }
    // If the whole profile request fails, an empty result takes its place and the blocks are
    // returned with the placeholder name.
    return profiles->GetProfilesByAccountIDs(ids)
        .Then([](const Model::ProfileMulti& m) { return m; },
              [](std::exception_ptr) { return Model::ProfileMulti{}; })
        .Then([r](const Model::ProfileMulti& m) {
          std::unordered_map<std::string, std::string> names;
          for (const auto& p : m.Profiles) names[p.AccountID] = p.DisplayName;
          Model::GetBlocksResponse out;
          out.AdditionalBlocksExist = r.AdditionalBlocksExist;
          // Goes through the blocks and not the profiles, so each block is kept in the platform's
          // order, even when two name the same account or a profile is missing.
          for (const auto& b : r.Blocks) {
            auto it = names.find(b.BlockedAccountID);
            out.Blocks.push_back(
                {b.BlockedAccountID, it != names.end() ? it->second : kUnknownUser, b.BlockID, b.CreatedAt});
          }
          return out;
        });
  });
}

Promise<void> Api::RemoveBlock(const std::string& blockID) { return friendManager_->RemoveBlock(blockID); }

// ---- private messages ------------------------------------------------------

Promise<void> Api::SendPrivateMessage(const std::string& recipientAccountID, Model::PrivateMessage message) {
  // Only a cached friend can be written to, as the friendship supplies the channel. Its ID is
  // copied now, so a later change to the cache does not affect this message.
  const auto f = friendManager_->GetByAccount(recipientAccountID);
  if (!f) return Promise<void>::Rejected(PubsubUserNotFoundException(recipientAccountID));
  std::weak_ptr<Api> weak = weak_from_this();
  const std::string channel = f->ChannelID;
  // Without the own profile the send fails with that error.
  return profileManager_->GetOwnProfile().Then([weak, message, channel](const Model::PrivateProfile& own) mutable {
    auto self = weak.lock();
    if (!self) return Gone();
    if (!self->realtimeClient_) return Promise<void>::Rejected(Exceptions::PubsubUnreadyException());
    // Overwrites whatever the caller put into these two fields. The receiving side compares the
    // sender's account with the friendship's channel and drops the message on a mismatch.
    message.SenderProfile = Model::Profile(own);
    message.ConversationID = channel;
    auto envelope = Envelope(Constants::EVENT_PRIVATE_MESSAGE, platform::json::ToValue(message));
    // Checked once the sender's profile is in, so that the display name is covered too. The
    // envelope is moved away by the publish, so the check can't come later.
    if (!Publishable(envelope)) return NotPublishable();
    return self->realtimeClient_->Publish(channel, std::move(envelope), true)
        .Then([weak](const rt::RealtimeStatus& status) {
          auto s = weak.lock();
          return s ? s->HandleRealtimeStatus(status) : Gone();
        });
  });
}

Promise<Model::PrivateMessages> Api::GetPrivateMessageHistory(const std::string& accountID, int32_t max) {
  const auto f = friendManager_->GetByAccount(accountID);
  if (!f) return Promise<Model::PrivateMessages>::Rejected(PubsubUserNotFoundException(accountID));
  // Passes -1 to mean that no start is given; 0 would count as a real start.
  return GetPrivateMessageHistory(accountID, max, -1);
}

Promise<Model::PrivateMessages> Api::GetPrivateMessageHistory(const std::string& accountID, int32_t max,
                                                              int64_t fromStartOffset) {
  const auto f = friendManager_->GetByAccount(accountID);
  if (!f) return Promise<Model::PrivateMessages>::Rejected(PubsubUserNotFoundException(accountID));
  std::weak_ptr<Api> weak = weak_from_this();
  const std::string channel = f->ChannelID;
  // A negative offset stands for the two-argument form (no start).
  const std::optional<int64_t> start = fromStartOffset >= 0 ? std::optional<int64_t>(fromStartOffset) : std::nullopt;
  // Counts first, so an empty channel is answered with an empty page stamped with the current
  // time, without a history request.
  return GetChannelMessageCount(channel).Then([weak, channel, max, start](int32_t count) {
    auto self = weak.lock();
    if (!self) return Promise<Model::PrivateMessages>::Rejected(Exceptions::PlatformException(false, "gone"));
    if (count == 0) {
      return Promise<Model::PrivateMessages>::Resolved(Model::PrivateMessages{{}, channel, GetNowPubSub()});
    }
    // The client is looked at again here, since it may have been dropped while the count was under
    // way.
    if (!self->realtimeClient_) return Promise<Model::PrivateMessages>::Rejected(Exceptions::PubsubUnreadyException());
    return self->realtimeClient_->History(channel, max, start).Then([weak, channel](const rt::HistoryResult& h) {
      auto s = weak.lock();
      if (!s) return Promise<Model::PrivateMessages>::Rejected(Exceptions::PlatformException(false, "gone"));
      // The status is settled before the entries are read: a failed request is reported as such
      // and not as an empty history.
      return s->HandleRealtimeStatus(h.status).Then([h, channel] {
        Model::PrivateMessages out{{}, channel, h.startTimetoken};
        for (const auto& item : h.messages) {
          const auto* o = item.entry.if_object();
          const auto* payload = o ? o->if_contains(Constants::MESSAGE_FIELD_PAYLOAD) : nullptr;
          // One entry without a payload fails the whole page. The error carries the entry's text
          // so that it can be found.
          if (!payload) throw Exceptions::PubsubMalformedMessageException(boost::json::serialize(item.entry));
          out.Messages.push_back(DeserializeObject<Model::PrivateMessage>(*payload));
        }
        return out;
      });
    });
  });
}

// ---- presence --------------------------------------------------------------

Promise<void> Api::UpdatePresenceSettings(const Model::UpdatePresenceSettingsRequest& request) {
  std::weak_ptr<Api> weak = weak_from_this();
  return presenceManager_->UpdatePresenceSettings(request).Then([weak](const Model::PresenceSettings& settings) {
    auto self = weak.lock();
    if (!self) return;
    Events::PresenceSettingsEvent e;
    e.Settings = settings;
    // The same callback also serves the notice about changed settings in OnMessage, so a host
    // handles its own change and one from elsewhere in one place.
    self->Raise(self->callbacks_.PresenceSettingsCallback, e);
  });
}

Promise<Model::AppPresence> Api::SetAppPresence(const Model::AppPresenceUpdate& state) {
  return presenceManager_->UpdateAppPresence(state);
}

Promise<Model::AppPresence> Api::ClearAppPresence() {
  Model::AppPresenceUpdate clear;
  // Clearing is an ordinary update whose expiry is the current second, so it takes the same path
  // as SetAppPresence.
  clear.Expiry = Model::UnixTime::NowSeconds();
  clear.GameStatus = "";
  return presenceManager_->UpdateAppPresence(clear);
}

Promise<std::optional<Model::AppPresence>> Api::GetAppPresenceByAccountId(const std::string& accountId) {
  return presenceManager_->GetAppPresence(accountId);
}

Promise<Model::AppPresencesResponse> Api::GetAppPresencesByAccountIds(const std::vector<std::string>& accountIds) {
  return presenceManager_->GetAppPresences(accountIds);
}

// ---- game channels ---------------------------------------------------------

Promise<void> Api::SendGameChannelMessage(const std::string& channelName, Model::GameChannelMessage message) {
  auto envelope = Envelope(Constants::EVENT_GAME_CHANNEL_EVENT, std::move(message));
  // Comes before the client check: text that can't be sent is refused with the argument error even
  // while the client is not ready.
  if (!Publishable(envelope)) return NotPublishable();
  if (!realtimeClient_) return Promise<void>::Rejected(Exceptions::PubsubUnreadyException());
  std::weak_ptr<Api> weak = weak_from_this();
  return realtimeClient_->Publish(channelName, std::move(envelope), true)
      .Then([weak](const rt::RealtimeStatus& status) {
        auto self = weak.lock();
        return self ? self->HandleRealtimeStatus(status) : Gone();
      });
}

Promise<int32_t> Api::GetChannelMessageCount(const std::string& channelID) {
  if (!realtimeClient_) return Promise<int32_t>::Rejected(Exceptions::PubsubUnreadyException());
  std::weak_ptr<Api> weak = weak_from_this();
  // Time tokens count ten million to the second: 946,684,740 s x 10,000,000 =
  // 9,466,847,400,000,000. The count thus starts about thirty years before now.
  return realtimeClient_->MessageCounts({channelID}, GetNowPubSub() - kCountWindow)
      .Then([weak](const rt::MessageCountsResult& r) {
        auto self = weak.lock();
        if (!self) return Promise<int32_t>::Rejected(Exceptions::PlatformException(false, "gone"));
        return self->HandleRealtimeStatus(r.status).Then([r] {
          // Adds up in 64 bits and then caps the result, as the cast alone could turn a large
          // total negative. A sum of 3,000,000,000 is returned as 2,147,483,647.
          int64_t sum = 0;
          for (const auto& [channel, n] : r.channels) sum += n;
          return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
        });
      });
}

Promise<Model::GameChannelMessages> Api::GetGameChannelHistory(const std::string& channelName, int32_t max) {
  // As with private messages, -1 means that no start is given.
  return GetGameChannelHistory(channelName, max, -1);
}

Promise<Model::GameChannelMessages> Api::GetGameChannelHistory(const std::string& channelName, int32_t max,
                                                               int64_t offset) {
  using Result = Promise<Model::GameChannelMessages>;
  std::weak_ptr<Api> weak = weak_from_this();
  // A negative offset stands for the two-argument form (no start).
  const std::optional<int64_t> start = offset >= 0 ? std::optional<int64_t>(offset) : std::nullopt;
  // Callers know the channel by name, while the count and the history go by its ID, so the lookup
  // comes first. An unknown name fails the call before anything is asked of the realtime service.
  return gameChannelManager_->GetByName(channelName).Then([weak, max, start](const Model::GameChannel& channel) {
    auto self = weak.lock();
    if (!self) return Result::Rejected(Exceptions::PlatformException(false, "gone"));
    const std::string id = channel.ChannelID;
    return self->GetChannelMessageCount(id).Then([weak, id, max, start](int32_t count) {
      auto s = weak.lock();
      if (!s) return Result::Rejected(Exceptions::PlatformException(false, "gone"));
      // An empty channel needs no history request. The page carries the current time in place of a
      // start token.
      if (count == 0) return Result::Resolved(Model::GameChannelMessages{{}, GetNowPubSub()});
      if (!s->realtimeClient_) return Result::Rejected(Exceptions::PubsubUnreadyException());
      return s->realtimeClient_->History(id, max, start).Then([weak](const rt::HistoryResult& h) {
        auto again = weak.lock();
        if (!again) return Result::Rejected(Exceptions::PlatformException(false, "gone"));
        return again->HandleRealtimeStatus(h.status).Then([weak, h] {
          // The facade is needed here only for logging. If it has gone, the entries already
          // fetched are still converted and returned.
          auto last = weak.lock();
          const std::string name = last && last->profile_ ? last->profile_->DisplayName : std::string();
          Model::GameChannelMessages out{{}, h.startTimetoken};
          for (const auto& item : h.messages) {
            if (last) last->Log(name + ": bulk fetch result " + boost::json::serialize(item.entry));
            const auto* o = item.entry.if_object();
            const auto* payload = o ? o->if_contains(Constants::MESSAGE_FIELD_PAYLOAD) : nullptr;
            // Stricter than the private message history: the payload must also be an object, as
            // get_object is called on it. One bad entry fails the whole page.
            if (!payload || !payload->is_object()) {
              throw Exceptions::PubsubMalformedMessageException(boost::json::serialize(item.entry));
            }
            out.Messages.push_back(payload->get_object());
          }
          return out;
        });
      });
    });
  });
}

Promise<std::vector<Model::ProfileWithPresence>> Api::GetOnlineGameChannelMembers(const std::string& channelName) {
  using Result = Promise<std::vector<Model::ProfileWithPresence>>;
  std::weak_ptr<Api> weak = weak_from_this();
  return gameChannelManager_->GetByName(channelName)
      .Then([](const Model::GameChannel& c) { return c; },
            [](std::exception_ptr error) -> Model::GameChannel {
              // Whatever went wrong in the lookup, the caller gets a PlatformException with the
              // same text and has one type to handle for it.
              throw Exceptions::PlatformException(false, ErrorText(error));
            })
      .Then([weak](const Model::GameChannel& channel) {
        auto self = weak.lock();
        if (!self) return Result::Rejected(Exceptions::PlatformException(false, "gone"));
        if (!self->realtimeClient_) return Result::Rejected(Exceptions::PubsubUnreadyException());
        // Members are counted on the channel's companion, the ID with ".presence" added. It is the
        // same suffix that OnPresence cuts off to get back to the game channel.
        return self->realtimeClient_->HereNow({channel.ChannelID + ".presence"})
            .Then([weak](const rt::HereNowResult& here) {
              auto s = weak.lock();
              if (!s) return Result::Rejected(Exceptions::PlatformException(false, "gone"));
              auto profiles = s->profileManager_;
              return s->HandleRealtimeStatus(here.status).Then([here, profiles] {
                std::vector<std::string> ids;
                // The members are persona IDs, gathered from all channels in the reply into one
                // list for a single profile request.
                for (const auto& [c, members] : here.channels) ids.insert(ids.end(), members.begin(), members.end());
                return profiles->GetProfilesByPersonaIDs(ids).Then([](const Model::ProfileMulti& m) {
                  // A partial list would look like a complete one, so a single missing profile
                  // fails the call.
                  if (m.FailureCount > 0) {
                    throw Exceptions::PlatformException(true, "failed to retrieve profiles for channel members");
                  }
                  std::vector<Model::ProfileWithPresence> out;
                  for (const auto& p : m.Profiles) {
                    Model::Presence online;
                    // The service lists only members who are present, so the state is set without
                    // a further lookup.
                    online.ConnectionState = Model::Presence::ONLINE;
                    out.push_back({p, online});
                  }
                  return out;
                });
              });
            });
      });
}

Promise<std::vector<Model::GameChannel>> Api::GetGameChannelSubscriptions() {
  return Promise<std::vector<Model::GameChannel>>::Resolved(gameChannelManager_->GetGameChannels());
}

// ---- profiles and language -------------------------------------------------

Promise<Model::Profile> Api::GetProfileByDisplayName(const std::string& displayName) {
  // The profile calls hand on the manager's promise unchanged. A failed lookup reaches the caller
  // as a rejection, unlike in BlockUser and GetBlocks, which put a placeholder name in its place.
  return profileManager_->GetProfileByDisplayName(displayName);
}
Promise<Model::Profile> Api::GetProfileByPersonaID(const std::string& personaID) {
  return profileManager_->GetProfileByPersonaID(personaID);
}
Promise<Model::Profile> Api::GetProfileByAccountID(const std::string& accountID) {
  return profileManager_->GetProfileByAccountID(accountID);
}
Promise<Model::PrivateProfile> Api::GetOwnProfile() { return profileManager_->GetOwnProfile(); }

Promise<Model::LanguageIODetectResult> Api::GetLanguageFromString(const std::string& textInput) {
  // Both language calls also pass the manager's result straight on. Nothing of the facade runs
  // afterwards, so no weak reference is needed.
  return languageManager_->GetLanguageFromString(textInput);
}
Promise<Model::LanguageIOTranslateResult> Api::GetTranslatedString(const std::string& textInput,
                                                                   const std::string& fromLanguage,
                                                                   const std::string& toLanguage) {
  return languageManager_->GetTranslatedString(textInput, fromLanguage, toLanguage);
}

}  // namespace Brennic::Platform::Sdk
