// The realtime listener's message and presence parts.
#include <boost/json.hpp>

#include "platform/realtime/RealtimeClient.h"
#include "platform_sdk/Api.h"
#include "platform_sdk/ChannelManagement/GameChannelManager.h"
#include "platform_sdk/Exceptions/ErrorText.h"
#include "platform_sdk/Exceptions/PubsubExceptions.h"
#include "platform_sdk/FriendManagement/FriendManager.h"
#include "platform_sdk/HttpUtilities/Http.h"
#include "platform_sdk/Model/Constants.h"
#include "platform_sdk/Model/UnixTime.h"
#include "platform_sdk/PresenceManagement/PresenceManager.h"
#include "platform_sdk/ProfileManagement/ProfileManager.h"

namespace Brennic::Platform::Sdk {

namespace rt = platform::realtime;
using Model::Constants;

namespace {

// "key=value;key=value" of a payload's members, for the log.
std::string Pairs(const boost::json::value& payload) {
  // Builds the text with strings unquoted and other values as JSON: {"inviteID":"i1","n":2} gives
  // "inviteID=i1;n=2". Nothing is escaped, so the result is for reading, not for parsing back.
  std::string out;
  // A payload that is no object has no members to pair up, so it is written whole; a null payload
  // gives "null".
  if (!payload.is_object()) return boost::json::serialize(payload);
  for (const auto& [key, value] : payload.get_object()) {
    // Each pair adds at least its "=", so a non-empty string means a pair came before and a
    // separator is due.
    if (!out.empty()) out += ";";
    out += std::string(key) + "=" + (value.is_string() ? std::string(value.get_string()) : boost::json::serialize(value));
  }
  return out;
}

}  // namespace

// Handles one message in two steps: it reads type and payload, then picks the branch for the type.
// Branches that need a profile or presence finish later in a promise callback, so their events can
// be raised after this method has returned, and after the events of later messages.
void Api::OnMessage(const rt::RealtimeMessage& m) {
  const auto* map = m.message.if_object();
  // A message that is no JSON object leaves map null and ends up in the same error as an object
  // without a type. Past the check below, map is known to be non-null.
  const auto* type = map ? map->if_contains(Constants::MESSAGE_FIELD_TYPE) : nullptr;
  if (!type) {
    Log("Message has no type field");
    throw Exceptions::PubsubMalformedMessageException("MESSAGE HAS NO TYPE FIELD");
  }
  // A type that is not a string is turned into its JSON text, so 7 becomes "7" and can still be
  // compared and logged.
  const std::string kind = type->is_string() ? std::string(type->get_string()) : boost::json::serialize(*type);
  // Gives the payload reference something to bind to that outlives the call. A missing payload is
  // thereby handled like an explicit null.
  static const boost::json::value kNull;
  const auto* found = map->if_contains(Constants::MESSAGE_FIELD_PAYLOAD);
  const boost::json::value& payload = found ? *found : kNull;
  // The payload is serialized only when there is a log to write to.
  if (log_) {
    Log("User: " + (profile_ ? profile_->DisplayName : std::string()) + " | Payload: " + boost::json::serialize(payload) +
        " | Type: " + kind);
  }
  // The callbacks below hold the facade weakly, so a pending lookup does not keep it alive. Each
  // one locks it first and does nothing if it has gone.
  std::weak_ptr<Api> weak = weak_from_this();
  // Used where the event can't be filled without the lookup: if that fails, the event is not
  // raised and no error is reported.
  auto dropError = [](std::exception_ptr) {};

  if (kind == Constants::EVENT_PRIVATE_MESSAGE) {
    auto message = DeserializeObject<Model::PrivateMessage>(payload);
    // The sender is whatever the sending client wrote: believed only on the
    // friendship's own channel, and only for that friend or the player.
    const auto conversation = friendManager_->GetByChannel(m.channel);
    const std::string sender = message.SenderProfile.AccountID;
    // The player's own messages come back on the same channel, so the own account is accepted
    // beside the friend's. Without a loaded profile only the friend matches.
    const bool own = profile_ && sender == profile_->AccountID;
    if (!conversation || (sender != conversation->AccountID && !own)) {
      Log("Private message dropped: its sender does not match the channel " + m.channel);
      return;
    }
    // Asks for the presence of the sender, which is the player's own account when the message is
    // an echo.
    presenceManager_->FetchFriendPresence(sender).Done(
        [weak, message](const Model::Presence& presence) {
          auto self = weak.lock();
          if (!self) return;
          Events::PrivateMessageReceivedEvent e;
          e.PrivateMessage = message;
          e.Profile = message.SenderProfile;
          e.Presence = presence;
          self->Raise(self->callbacks_.PrivateMessageReceivedCallback, e);
        },
        dropError);
  } else if (kind == Constants::EVENT_BLOCK_ADDED) {
    auto added = DeserializeObject<Model::BlockAdded>(payload);
    GetProfileByAccountID(added.BlockedAccountId)
        .Done(
            [weak, added](const Model::Profile& profile) {
              auto self = weak.lock();
              if (!self) return;
              Events::BlockAddedEvent e;
              // The creation time is the local clock in seconds at the moment the profile arrives,
              // written as text.
              e.BlockedUser = Model::Block{added.BlockedAccountId, profile.DisplayName, added.BlockId,
                                           std::to_string(Model::UnixTime::NowSeconds())};
              self->Raise(self->callbacks_.BlockAddedCallback, e);
            },
            dropError);
  } else if (kind == Constants::EVENT_BLOCK_REMOVED) {
    Events::BlockRemovedEvent e;
    e.BlockId = DeserializeObject<Model::BlockRemoved>(payload).BlockId;
    Raise(callbacks_.BlockRemovedCallback, e);
  } else if (kind == Constants::EVENT_INVITE_RECEIVED) {
    auto invite = DeserializeObject<Model::FriendInviteIncoming>(payload);
    if (log_) Log(Pairs(payload));
    // The notice carries just the sender's account ID, so the profile is fetched before the event
    // goes out. The callback is mutable because it fills that profile into its own copy of the
    // invite.
    profileManager_->GetProfileByAccountID(invite.SenderAccountID)
        .Done(
            [weak, invite](const Model::Profile& profile) mutable {
              auto self = weak.lock();
              if (!self) return;
              invite.Profile = profile;
              Events::IncomingInviteAddedEvent e;
              e.Invite = invite;
              self->Raise(self->callbacks_.IncomingInviteAddedCallback, e);
              self->friendManager_->AddIncomingInvite(invite);
            },
            dropError);
  } else if (kind == Constants::EVENT_INVITE_SENT) {
    auto invite = DeserializeObject<Model::FriendInviteOutgoing>(payload);
    // The cache is updated before the event is raised, so a host that reads the outgoing invites
    // inside its callback finds this one.
    friendManager_->AddOutgoingInvite(invite);
    Events::OutgoingInviteAddedEvent e;
    e.Invite = invite;
    Raise(callbacks_.OutgoingInviteAddedCallback, e);
  } else if (kind == Constants::EVENT_INVITE_ACCEPTED) {
    auto acceptance = DeserializeObject<Model::FriendInviteAcceptance>(payload);
    if (log_) Log(Pairs(payload));
    Model::Friend made(acceptance);
    profileManager_->GetProfileByAccountID(acceptance.ReceiverAccountID)
        .Done(
            [weak, made, acceptance](const Model::Profile& profile) mutable {
              auto self = weak.lock();
              if (!self) return;
              made.Profile = profile;
              // The invites that the new friendship replaces go first, then the friend is stored,
              // then announced. For a notice that removes i2 and adds f2, the host sees the invite
              // removal before the friend.
              self->ApplyRemovedInvites(acceptance.RemovedInviteIDs);
              self->friendManager_->Put(made);
              // SendFriendEvent raises the friend event and announces the player's presence. Its
              // failure is dropped here, as the friend is already stored by then.
              self->SendFriendEvent(made).Done([] {}, [](std::exception_ptr) {});
            },
            dropError);
  } else if (kind == Constants::EVENT_INVITE_REVOKED_INCOMING) {
    auto revoked = DeserializeObject<Model::FriendInviteIncomingRevoked>(payload);
    std::optional<Model::FriendInviteIncoming> removed;
    // The event needs the cached invite for its content. A revocation for an ID that is not held,
    // such as a repeated notice, therefore raises nothing.
    if (friendManager_->RemoveIncomingInvite(revoked.InviteId, removed) && removed) {
      Events::IncomingInviteRemovedEvent e;
      e.Invite = *removed;
      Raise(callbacks_.IncomingInviteRemovedCallback, e);
    }
  } else if (kind == Constants::EVENT_INVITE_REVOKED_OUTGOING) {
    auto revoked = DeserializeObject<Model::FriendInviteOutgoingRevoked>(payload);
    std::optional<Model::FriendInviteOutgoing> removed;
    if (friendManager_->RemoveOutgoingInvite(revoked.InviteId, removed) && removed) {
      Events::OutgoingInviteRemovedEvent e;
      e.Invite = *removed;
      Raise(callbacks_.OutgoingInviteRemovedCallback, e);
    }
  } else if (kind == Constants::EVENT_FRIEND_REMOVED) {
    auto removedFriend = DeserializeObject<Model::FriendRemoved>(payload);
    // Remove hands back the friend it held, which fills the event. For an account that is no
    // friend it returns nothing and the host hears nothing.
    if (auto f = friendManager_->Remove(removedFriend.FriendAccountId)) {
      Events::FriendRemovedEvent e;
      e.Friend = *f;
      Raise(callbacks_.FriendRemovedCallback, e);
    }
  } else if (kind == Constants::EVENT_PRESENCE_SETTING_UPDATED) {
    Events::PresenceSettingsEvent e;
    e.Settings = DeserializeObject<Model::PresenceSettings>(payload);
    Raise(callbacks_.PresenceSettingsCallback, e);
  } else if (kind == Constants::EVENT_GAME_SUBSCRIPTION_ADDED) {
    auto channel = DeserializeObject<Model::GameChannel>(payload);
    gameChannelManager_->Put(channel);
    Raise(callbacks_.GameSubscriptionAddedCallback,
          Events::GameSubscriptionAddedEvent(Model::Channel(channel.ChannelID, channel.WithPresence)));
    // Announces the player again now that a channel has been added. Nobody waits for the result
    // and a failure is ignored.
    AnnouncePresence().Done([] {}, [](std::exception_ptr) {});
  } else if (kind == Constants::EVENT_GAME_SUBSCRIPTION_REMOVED) {
    auto channel = DeserializeObject<Model::GameChannel>(payload);
    // The cache entry is removed by channel name while the event is built from the channel ID, so
    // the notice has to carry both.
    gameChannelManager_->Delete(channel.ChannelName);
    Raise(callbacks_.GameSubscriptionRemovedCallback,
          Events::GameSubscriptionRemovedEvent(Model::Channel(channel.ChannelID, channel.WithPresence)));
  } else if (kind == Constants::EVENT_GAME_CHANNEL_EVENT) {
    // One after another, so a lookup that lists again keeps its place.
    const std::string channelID = m.channel;
    const std::string publisher = m.publisher;
    // The handler may run long after this call, so it takes copies: payload is only a reference
    // into the message or to kNull.
    const boost::json::value body = payload;
    auto channels = gameChannelManager_;
    // Appends to the chain, so the lookup for this message starts when the handling of the one
    // before has finished. Without that, a message whose channel is cached could overtake one
    // whose lookup is still under way.
    auto handled = gameChannelChain_.Then([weak, channels, channelID, publisher, body] {
      return channels->GetByID(channelID).Then(
          [weak, publisher, body](const Model::GameChannel& channel) {
            auto self = weak.lock();
            if (!self) return;
            Events::GameChannelMessageReceivedEvent e;
            e.Channel = channel;
            // This throw comes from the success handler, so the error handler beside it does not
            // see it. It rejects the whole step and is logged by the Catch below, without an event
            // to the host.
            if (!body.is_object()) throw Exceptions::PubsubMalformedMessageException("payload is not an object");
            e.Message = body.get_object();
            e.PublisherID = publisher;
            self->Raise(self->callbacks_.GameChannelMessageCallback, e);
          },
          [weak](std::exception_ptr error) {
            // Rethrowing is how the stored error is sorted by type. An unknown channel ends
            // quietly, while another lookup failure is reported through the platform exception
            // callback.
            try {
              std::rethrow_exception(error);
            } catch (const Exceptions::PubsubChannelNotFoundException&) {
              return;  // dropped silently
            } catch (...) {
              if (auto self = weak.lock()) {
                self->Raise(self->callbacks_.PlatformExceptionCallback,
                            Exceptions::PlatformException(false, ErrorText(std::current_exception())));
              }
            }
          });
    });
    // The chain stays resolved whatever one message does: a failure ends the
    // handling of that message only, and the next one still runs.
    gameChannelChain_ = handled.Catch([weak, channelID](std::exception_ptr error) {
      if (auto self = weak.lock())
        self->Log("Game channel message on " + channelID + " not handled: " + ErrorText(error));
    });
  } else if (kind == Constants::EVENT_APP_PRESENCE_RECEIVED) {
    auto appPresence = DeserializeObject<Model::AppPresence>(payload);
    if (log_) Log("App presence received: " + platform::json::Write(appPresence));
    auto f = friendManager_->GetByAccount(appPresence.AccountId);
    // Leaves before the map is touched, so the app presence of an account that is no friend is not
    // stored either.
    if (!f) return;
    presenceManager_->UpdateAppPresenceMap(appPresence.AccountId, appPresence);
    presenceManager_->FetchFriendPresence(f->AccountID)
        .Done(
            [weak, profile = f->Profile.value_or(Model::Profile{})](const Model::Presence& presence) {
              auto self = weak.lock();
              if (!self) return;
              Events::FriendPresenceUpdateEvent e;
              e.Profile = profile;
              e.Presence = presence;
              self->Raise(self->callbacks_.FriendPresenceCallback, e);
            },
            dropError);
  } else {
    // An unknown type is logged and skipped rather than thrown, so a notice of a new kind does no
    // harm to the listener.
    Log("Message type " + kind + " was not explicitly handled by this version of SDK and has been ignored.");
  }
}

// One presence event can raise two callbacks: one for the game channel it came from and one if the
// persona belongs to a friend. The connection state is stored first and does not depend on either
// lookup.
void Api::OnPresence(const rt::RealtimePresenceEvent& p) {
  Log("Presence " + p.action + " of " + p.uuid + " on " + p.channel);
  // Without an ID there is no persona to store a state for or to look up.
  if (p.uuid.empty()) return;
  const std::string state = PresenceManagement::PresenceManager::FromRealtimeAction(p.action);
  Model::Presence presence;
  presence.ConnectionState = state;
  presenceManager_->SetConnectionState(p.uuid, state);
  const auto dot = p.channel.rfind('.');
  if (dot == std::string::npos) return;  // not a presence channel of a game channel
  // Cuts the last segment to get the game channel's ID: "d-g.u.team.presence" becomes
  // "d-g.u.team". The search runs from the end because the ID has dots of its own.
  const std::string channelID = p.channel.substr(0, dot);
  std::weak_ptr<Api> weak = weak_from_this();
  profileManager_->GetProfileByPersonaID(p.uuid).Done(
      [weak, channelID, presence](const Model::Profile& profile) {
        auto self = weak.lock();
        if (!self) return;
        // The channel lookup runs beside the friend check below, not before it. The two events
        // have no fixed order, and a channel that can't be found does not hold back the friend's
        // event.
        self->gameChannelManager_->GetByID(channelID).Done(
            [weak, profile, presence](const Model::GameChannel& channel) {
              auto s = weak.lock();
              if (!s) return;
              Events::GameChannelPresenceEvent e;
              e.GameChannel = channel;
              e.Profile = profile;
              e.Presence = presence;
              s->Raise(s->callbacks_.GameChannelPresenceCallback, e);
            },
            [](std::exception_ptr) {});
        // The event goes out with a profile that holds an account ID, and only if that account is
        // in the friend cache.
        if (!profile.AccountID.empty() && self->friendManager_->GetByAccount(profile.AccountID)) {
          Events::FriendPresenceUpdateEvent e;
          e.Profile = profile;
          e.Presence = presence;
          self->Raise(self->callbacks_.FriendPresenceCallback, e);
        }
      },
      [](std::exception_ptr) {});
}

}  // namespace Brennic::Platform::Sdk
