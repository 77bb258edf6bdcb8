/*
 * Answers the SDK facade's calls from data a test sets up beforehand. The scripted operations
 * write their trace entry first, then take the next queued outcome where they have a queue, and
 * reject with it or resolve with the prepared data. Trace order is therefore call order, with
 * failed calls included. The remaining operations reject through one shared helper. Apart from
 * held connects, promises come back already settled.
 */
#include "social/SocialTestSupport.h"

#include <stdexcept>

namespace Corvane::Test {

namespace Model = ::Brennic::Platform::Sdk::Model;
using ::Brennic::Platform::Sdk::Exceptions::PlatformException;

namespace {
// Makes no value of T, so it serves result types of any shape. The failure arrives through the
// promise, as a real one would, and not as a throw at the call.
template <class T>
platform::promise::Promise<T> Unused() {
  return platform::promise::Promise<T>::Rejected(std::logic_error("not used by the social layer"));
}

// Takes one outcome per call. With {nullptr, error} queued, the first call succeeds, the second
// fails with the error, and the third succeeds again because the queue is empty.
std::exception_ptr Next(std::deque<std::exception_ptr>& outcomes) {
  if (outcomes.empty()) return nullptr;
  // Copied before the pop, which destroys the queue's element; the copy keeps the exception alive.
  auto e = outcomes.front();
  outcomes.pop_front();
  return e;
}
}  // namespace

// Builds the exception without throwing it, ready to be put in an outcome queue. The boolean is
// the only thing that sets it apart from FatalError given the same text.
std::exception_ptr RetriableError(const std::string& what) {
  return std::make_exception_ptr(PlatformException(true, what));
}
std::exception_ptr FatalError(const std::string& what) {
  return std::make_exception_ptr(PlatformException(false, what));
}

FakeApi::Promise<void> FakeApi::Connect() {
  trace.push_back("connect");
  // A held connect leaves connectOutcomes untouched, so a queued outcome waits for the next
  // connect made with holdConnect off.
  if (holdConnect) {
    heldConnects.emplace_back();
    // Returned by value, so later growth of heldConnects cannot invalidate what the caller holds.
    return heldConnects.back();
  }
  if (auto e = Next(connectOutcomes)) return Promise<void>::Rejected(e);
  return Promise<void>::Resolved();
}

FakeApi::Promise<std::vector<Model::GameChannel>> FakeApi::GetGameChannelSubscriptions() {
  trace.push_back("subscriptions");
  // Runs after the trace entry and before the read, so subscriptions changed by the hook are
  // already in this answer. This call has no outcome queue and cannot be scripted to fail.
  if (onAssay) onAssay();
  return Promise<std::vector<Model::GameChannel>>::Resolved(subscriptions);
}

FakeApi::Promise<void> FakeApi::SendGameChannelMessage(const std::string& channelName,
                                                       Model::GameChannelMessage message) {
  trace.push_back("send " + channelName);
  // A rejected send is traced but not stored: two sends with the first scripted to fail give two
  // trace entries and one element in sent.
  if (auto e = Next(sendOutcomes)) return Promise<void>::Rejected(e);
  sent.emplace_back(channelName, std::move(message));
  return Promise<void>::Resolved();
}

FakeApi::Promise<Model::GameChannelMessages> FakeApi::GetGameChannelHistory(const std::string& channelName,
                                                                            int32_t max) {
  // max is only traced; historyPage comes back whole even when it holds more messages.
  trace.push_back("history " + channelName + " " + std::to_string(max));
  if (auto e = Next(historyOutcomes)) return Promise<Model::GameChannelMessages>::Rejected(e);
  return Promise<Model::GameChannelMessages>::Resolved(historyPage);
}

// Shares historyOutcomes with the overload above, so a queued failure hits whichever is called
// first. For channel "team", max 50 and offset 100 the entry reads "history team 50 100".
FakeApi::Promise<Model::GameChannelMessages> FakeApi::GetGameChannelHistory(const std::string& channelName,
                                                                            int32_t max, int64_t offset) {
  trace.push_back("history " + channelName + " " + std::to_string(max) + " " + std::to_string(offset));
  if (auto e = Next(historyOutcomes)) return Promise<Model::GameChannelMessages>::Rejected(e);
  return Promise<Model::GameChannelMessages>::Resolved(historyPage);
}

FakeApi::Promise<std::vector<Model::ProfileWithPresence>> FakeApi::GetOnlineGameChannelMembers(
    const std::string& channelName) {
  trace.push_back("members " + channelName);
  // The channel name reaches only the trace; every channel answers with the same onlineMembers.
  if (auto e = Next(membersOutcomes)) return Promise<std::vector<Model::ProfileWithPresence>>::Rejected(e);
  return Promise<std::vector<Model::ProfileWithPresence>>::Resolved(onlineMembers);
}

// Only records the call: held connects stay pending, and later calls are still answered.
void FakeApi::Dispose(bool) { trace.push_back("dispose"); }

// From here on the operations ignore their arguments, add no trace entry and reject, so a test
// that reaches one gets an error instead of a plausible empty result.
FakeApi::Promise<std::vector<Model::ProfileWithPresence>> FakeApi::GetFriends(bool) {
  return Unused<std::vector<Model::ProfileWithPresence>>();
}
FakeApi::Promise<std::vector<Model::FriendInviteIncoming>> FakeApi::GetIncomingInvites() {
  return Unused<std::vector<Model::FriendInviteIncoming>>();
}
FakeApi::Promise<std::vector<Model::FriendInviteOutgoing>> FakeApi::GetOutgoingInvites() {
  return Unused<std::vector<Model::FriendInviteOutgoing>>();
}
FakeApi::Promise<void> FakeApi::InviteFriendByEmail(const std::string&) { return Unused<void>(); }
FakeApi::Promise<void> FakeApi::InviteFriendByDisplayName(const std::string&) { return Unused<void>(); }
FakeApi::Promise<void> FakeApi::InviteFriendByAccountID(const std::string&) { return Unused<void>(); }
FakeApi::Promise<void> FakeApi::InviteFriendByPersonaID(const std::string&) { return Unused<void>(); }
FakeApi::Promise<void> FakeApi::InviteFriendFreeform(const std::string&) { return Unused<void>(); }
FakeApi::Promise<void> FakeApi::DeclineFriendInvite(const std::string&) { return Unused<void>(); }
FakeApi::Promise<void> FakeApi::AcceptFriendInvite(const std::string&) { return Unused<void>(); }
FakeApi::Promise<void> FakeApi::RevokeFriendInvite(const std::string&) { return Unused<void>(); }
FakeApi::Promise<void> FakeApi::RemoveFriend(const std::string&) { return Unused<void>(); }
FakeApi::Promise<Model::Block> FakeApi::BlockUser(const std::string&) { return Unused<Model::Block>(); }
FakeApi::Promise<Model::GetBlocksResponse> FakeApi::GetBlocks(int32_t, const std::string&) {
  return Unused<Model::GetBlocksResponse>();
}
FakeApi::Promise<void> FakeApi::RemoveBlock(const std::string&) { return Unused<void>(); }
// Leaves sent and sendOutcomes alone; those belong to channel messages.
FakeApi::Promise<void> FakeApi::SendPrivateMessage(const std::string&, Model::PrivateMessage) {
  return Unused<void>();
}
FakeApi::Promise<void> FakeApi::UpdatePresenceSettings(const Model::UpdatePresenceSettingsRequest&) {
  return Unused<void>();
}
FakeApi::Promise<Model::PrivateMessages> FakeApi::GetPrivateMessageHistory(const std::string&, int32_t) {
  return Unused<Model::PrivateMessages>();
}
// Neither private history overload consumes historyOutcomes, so channel history scripts stay in
// step.
FakeApi::Promise<Model::PrivateMessages> FakeApi::GetPrivateMessageHistory(const std::string&, int32_t,
                                                                           int64_t) {
  return Unused<Model::PrivateMessages>();
}
FakeApi::Promise<Model::Profile> FakeApi::GetProfileByDisplayName(const std::string&) {
  return Unused<Model::Profile>();
}
FakeApi::Promise<Model::Profile> FakeApi::GetProfileByPersonaID(const std::string&) {
  return Unused<Model::Profile>();
}
FakeApi::Promise<Model::Profile> FakeApi::GetProfileByAccountID(const std::string&) {
  return Unused<Model::Profile>();
}
FakeApi::Promise<Model::PrivateProfile> FakeApi::GetOwnProfile() { return Unused<Model::PrivateProfile>(); }
FakeApi::Promise<Model::AppPresence> FakeApi::SetAppPresence(const Model::AppPresenceUpdate&) {
  return Unused<Model::AppPresence>();
}
FakeApi::Promise<Model::AppPresence> FakeApi::ClearAppPresence() { return Unused<Model::AppPresence>(); }
// Rejects instead of resolving with nullopt, which would be a successful answer without a
// presence.
FakeApi::Promise<std::optional<Model::AppPresence>> FakeApi::GetAppPresenceByAccountId(const std::string&) {
  return Unused<std::optional<Model::AppPresence>>();
}
FakeApi::Promise<Model::AppPresencesResponse> FakeApi::GetAppPresencesByAccountIds(
    const std::vector<std::string>&) {
  return Unused<Model::AppPresencesResponse>();
}
FakeApi::Promise<void> FakeApi::Debug_DeleteSocialToken() { return Unused<void>(); }
FakeApi::Promise<Model::LanguageIODetectResult> FakeApi::GetLanguageFromString(const std::string&) {
  return Unused<Model::LanguageIODetectResult>();
}
// Does not fall back to handing the input text back untranslated.
FakeApi::Promise<Model::LanguageIOTranslateResult> FakeApi::GetTranslatedString(const std::string&,
                                                                                const std::string&,
                                                                                const std::string&) {
  return Unused<Model::LanguageIOTranslateResult>();
}

}  // namespace Corvane::Test
