/*
 * Translates between JSON maps and typed channel messages. A table built in the constructor pairs
 * each message type token with a builder; Decode looks up the token, the builder reads its keys
 * into a new record, and Build then adds the channel name. Malformed fields throw through Fail,
 * and the Decode overload that takes just a map and a channel name answers such a failure with a
 * second try as ChatChannelTag. Encode covers chat and deck share lines alone. Times come in two
 * units, ticks for player lines and epoch milliseconds for system messages, and both end as
 * DateTime.
 */
#include "social/MessageCoder.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include <boost/json/value.hpp>

#include "common/GameConstants.h"
#include "net/Heartbeat.h"
#include "social/SystemMessages.h"

namespace Corvane::Net::Coders {

namespace {

using Map = MessageCoder::Map;
using Keys = MessageCoder::CoderBase;
using Rank = GameConstants::TeamRank;

// 0001-01-01 00:00:00 UTC in ticks before the Unix epoch, and the last tick
// of 9999-12-31.
constexpr int64_t kTicksToUnixEpoch = 621'355'968'000'000'000;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
// The same calendar range in epoch milliseconds. Within it, the multiplication by 10'000 in
// FromEpochMs stays near 2.5e18 at most and cannot overflow an int64_t.
constexpr int64_t kMinEpochMs = -62'135'596'800'000;
constexpr int64_t kMaxEpochMs = 253'402'300'799'999;

[[noreturn]] void Fail(std::string_view what) { throw MessageDecodeError(std::string(what)); }

const boost::json::value& Required(const Map& map, std::string_view key) {
  const auto* v = map.if_contains(key);
  // Only an absent key fails here; a key that holds null is returned, and the reader of the value
  // decides what null means.
  if (!v) Fail("missing key '" + std::string(key) + "'");
  return *v;
}

std::string TextOf(const boost::json::value& v) {
  if (const auto* s = v.if_string()) return std::string(*s);
  // A value of another type, null included, becomes empty text. RequiredText therefore insists
  // that the key exists, not that it holds a string.
  return {};
}

std::string RequiredText(const Map& map, std::string_view key) { return TextOf(Required(map, key)); }

// An integer from an integer, a number rounded to nearest, or numeric text; null is 0.
int64_t Integer(const boost::json::value& v, std::string_view key) {
  if (v.is_null()) return 0;
  if (const auto* i = v.if_int64()) return *i;
  if (const auto* u = v.if_uint64()) {
    if (*u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      Fail("'" + std::string(key) + "' is out of range");
    return static_cast<int64_t>(*u);
  }
  if (const auto* d = v.if_double()) {
    // In the default rounding mode halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives
    // 4.
    const double r = std::nearbyint(*d);
    // 2^63 is the first double past the range.
    if (!std::isfinite(r) || r < -9.2233720368547758e18 || r >= 9.2233720368547758e18) {
      Fail("'" + std::string(key) + "' is out of range");
    }
    return static_cast<int64_t>(r);
  }
  if (const auto* s = v.if_string()) {
    std::string_view text(*s);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t out = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed: " +42 " gives 42, while "12.5" stops at the point and
    // fails. Empty text fails too, unlike null.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
      Fail("'" + std::string(key) + "' is not a number");
    }
    return out;
  }
  Fail("'" + std::string(key) + "' is not a number");
}

bool Boolean(const boost::json::value& v, std::string_view key) {
  if (v.is_null()) return false;
  if (const auto* b = v.if_bool()) return *b;
  if (const auto* s = v.if_string()) {
    std::string upper;
    for (char c : *s) upper.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
    if (upper == "TRUE") return true;
    if (upper == "FALSE") return false;
  }
  // Any nonzero number is true, but numeric text such as "1" is not accepted and fails below.
  if (v.is_number()) return v.to_number<double>() != 0;
  Fail("'" + std::string(key) + "' is not a bool");
}

DateTime Ticks(const Map& map) {
  // Player lines carry ticks counted from 0001-01-01, not epoch milliseconds, and must have the
  // key. A null value reads as 0 and gives that first instant.
  const int64_t ticks = Integer(Required(map, Keys::TimeStampKey), Keys::TimeStampKey);
  if (ticks < 0 || ticks > kMaxTicks) Fail("'timeStamp' is out of range");
  return MessageCoder::FromTicks(ticks);
}

DateTime EpochMs(const boost::json::value& v) {
  const int64_t ms = Integer(v, Keys::TimeStampKey);
  if (ms < kMinEpochMs || ms > kMaxEpochMs) Fail("'timeStamp' is out of range");
  return MessageCoder::FromEpochMs(ms);
}

DateTime ServerNow() {
  const double ms = Heartbeat::LastEpochMs();
  const double whole = std::trunc(ms);
  // Written as a negated range test so that NaN, which fails every comparison, also lands on the
  // epoch. The range must be checked before the cast, because converting an out-of-range double to
  // int64_t is undefined.
  if (!(whole >= kMinEpochMs && whole <= kMaxEpochMs)) return MessageCoder::FromEpochMs(0);
  return MessageCoder::FromEpochMs(static_cast<int64_t>(whole));
}

ChannelMessagePlayerData Player(const Map& map, std::string_view key) {
  const auto* v = map.if_contains(key);
  // An absent or non-object player gives an empty record, but an object must hold both keys or the
  // decoding fails.
  if (!v || !v->is_object()) return {};
  const auto& o = v->get_object();
  return ChannelMessagePlayerData{RequiredText(o, Keys::ExternalPlayerIdKey),
                                  RequiredText(o, Keys::DisplayNameKey)};
}

Rank RankOf(const Map& map) {
  const auto& v = Required(map, Keys::NewRankKey);
  const auto* s = v.if_string();
  // A missing key has already thrown by now; a rank that is not text, or is an unknown word,
  // becomes None instead of failing the message.
  if (!s) return Rank::None;
  std::string upper;
  for (char c : *s) upper.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
  if (upper == JsonMessageToken::Leader) return Rank::Leader;
  if (upper == JsonMessageToken::Officer) return Rank::Officer;
  if (upper == JsonMessageToken::Member) return Rank::Member;
  return Rank::None;
}

// A system message's time: "timeStamp" in epoch ms when present, else the server clock.
DateTime SystemTime(const Map& map) {
  // A key that is present but null reads as 0 and gives 1970-01-01, not the server clock.
  if (const auto* v = map.if_contains(Keys::TimeStampKey)) return EpochMs(*v);
  return ServerNow();
}

// One kind: a builder that fills a new record from the map.
class Coder final : public MessageCoder::CoderBase {
 public:
  using Builder = std::function<ChannelMessagePtr(const Map&)>;
  explicit Coder(Builder build) : _build(std::move(build)) {}
  ChannelMessagePtr Build(const Map& map, const std::string& channelName) const override {
    ChannelMessagePtr message = _build(map);
    // The builders don't read a channel name from the map; it comes from the caller, so it is set
    // here for every kind.
    message->ChannelName = channelName;
    return message;
  }

 private:
  Builder _build;
};

template <class T>
ChannelMessagePtr PlayerLine(const Map& map) {
  auto m = std::make_shared<T>();
  m->SenderExternalPlayerId = RequiredText(map, Keys::ExternalPlayerIdKey);
  m->Message = RequiredText(map, Keys::ChatTextKey);
  m->SetTimestamp(Ticks(map));
  return m;
}

// The flags choose which keys are read. A kick reads initiator and player, an admin promotion
// player and new rank. With WithRank set a missing rank key throws, whereas a missing player or
// initiator stays empty.
template <class T, bool WithInitiator, bool WithRank>
ChannelMessagePtr MemberChange(const Map& map) {
  auto m = std::make_shared<T>();
  if constexpr (WithInitiator) m->Initiator = Player(map, Keys::InitiatorKey);
  m->Player = Player(map, Keys::PlayerKey);
  if constexpr (WithRank) m->NewRank = RankOf(map);
  m->SetTimestamp(SystemTime(map));
  return m;
}

template <class T>
ChannelMessagePtr Donation(const Map& map) {
  auto m = std::make_shared<T>();
  if constexpr (std::is_same_v<T, DonationFinishedMessage>) {
    m->Fulfilled = Boolean(Required(map, Keys::FulfilledKey), Keys::FulfilledKey);
  }
  m->SenderExternalPlayerId = RequiredText(map, Keys::ExternalPlayerIdKey);
  m->RequestId = RequiredText(map, Keys::RequestIdKey);
  // Donation messages take the server clock at the moment of decoding; a time in the map is not
  // looked at.
  m->SetTimestamp(ServerNow());
  return m;
}

// Duel messages read their required time first.
template <class T>
ChannelMessagePtr Duel(const Map& map) {
  const DateTime time = EpochMs(Required(map, Keys::TimeStampKey));
  auto m = std::make_shared<T>();
  m->DuelId = RequiredText(map, Keys::DuelIdKey);
  // A DuelExpiredMessage matches neither branch and carries just the duel id and the time.
  if constexpr (std::is_same_v<T, DuelRequestMessage>) {
    m->RequestorExternalPlayerId = RequiredText(map, Keys::RequestorExternalPlayerIdKey);
    m->PlayerIcon.Type = RequiredText(map, Keys::PlayerIconType);
    m->PlayerIcon.Value = RequiredText(map, Keys::PlayerIconValue);
  } else if constexpr (std::is_same_v<T, DuelCompletedMessage>) {
    m->RequestorExternalPlayerId = RequiredText(map, Keys::RequestorExternalPlayerIdKey);
    m->AcceptorExternalPlayerId = RequiredText(map, Keys::AcceptorExternalPlayerIdKey);
    m->WinnerExternalPlayerId = RequiredText(map, Keys::WinnerExternalPlayerIdKey);
  }
  m->SetTimestamp(time);
  return m;
}

ChannelMessagePtr Session(const Map& map) {
  auto m = std::make_shared<SessionDeprecatedMessage>();
  m->SessionId = RequiredText(map, Keys::SessionId);
  // Tick 0 is 0001-01-01, the earliest time that the range check in Ticks admits, so this message
  // sorts ahead of dated ones.
  m->SetTimestamp(MessageCoder::FromTicks(0));
  return m;
}

}  // namespace

// The keys are views, so the token constants must outlive the table. CoderFor hands out pointers
// into the vector, which stay valid because nothing is added after the constructor.
struct MessageCoder::Coders {
  std::vector<std::pair<std::string_view, Coder>> byToken;
};

MessageCoder::MessageCoder() : _coders(std::make_unique<Coders>()) {
  using T = JsonMessageToken;
  auto& c = _coders->byToken;
  c.emplace_back(T::Chat, Coder(PlayerLine<ChatMessage>));
  c.emplace_back(T::DeckShare, Coder(PlayerLine<DeckShareMessage>));
  c.emplace_back(T::Joined, Coder(MemberChange<PlayerJoinedMessage, true, false>));
  c.emplace_back(T::Left, Coder(MemberChange<PlayerLeftMessage, false, false>));
  c.emplace_back(T::Kicked, Coder(MemberChange<PlayerKickedMessage, true, false>));
  c.emplace_back(T::AdminKicked, Coder(MemberChange<AdminPlayerKickedMessage, false, false>));
  c.emplace_back(T::Demoted, Coder(MemberChange<PlayerDemotedMessage, true, true>));
  c.emplace_back(T::AdminDemoted, Coder(MemberChange<AdminPlayerDemotedMessage, false, true>));
  c.emplace_back(T::Promoted, Coder(MemberChange<PlayerPromotedMessage, true, true>));
  c.emplace_back(T::AdminPromoted, Coder(MemberChange<AdminPlayerPromotedMessage, false, true>));
  c.emplace_back(T::InviteUpdated, Coder([](const Map& map) -> ChannelMessagePtr {
                   auto m = std::make_shared<InviteUpdatedMessage>();
                   m->SetTimestamp(SystemTime(map));
                   return m;
                 }));
  c.emplace_back(T::DonationCreated, Coder(Donation<DonationCreatedMessage>));
  c.emplace_back(T::DonationUpdated, Coder(Donation<DonationUpdatedMessage>));
  c.emplace_back(T::DonationFinished, Coder(Donation<DonationFinishedMessage>));
  c.emplace_back(T::DuelRequest, Coder(Duel<DuelRequestMessage>));
  c.emplace_back(T::DuelExpired, Coder(Duel<DuelExpiredMessage>));
  c.emplace_back(T::DuelCompleted, Coder(Duel<DuelCompletedMessage>));
  c.emplace_back(T::SessionDeprecated, Coder(Session));
}

// Defined here, where Coders is a complete type, as the unique_ptr needs for deleting it.
MessageCoder::~MessageCoder() = default;

const MessageCoder::CoderBase* MessageCoder::CoderFor(std::string_view token) const {
  for (const auto& [name, coder] : _coders->byToken) {
    // The match is exact and case-sensitive, unlike the rank words, which are put in upper case
    // first.
    if (name == token) return &coder;
  }
  return nullptr;
}

MessageCoder::Map MessageCoder::ZhetEncode(const ChannelMessage& message) const {
  Map map;
  Encode(message, map);
  return map;
}

void MessageCoder::Encode(const ChannelMessage& message, Map& map) const {
  // Stays Undefined for a message that is neither chat nor deck share; such a message gets the
  // type key and no other. Keys already in the map are left in place.
  std::string_view type = JsonMessageToken::Undefined;
  if (const auto* line = dynamic_cast<const PlayerMessage*>(&message)) {
    const bool chat = dynamic_cast<const ChatMessage*>(&message) != nullptr;
    const bool share = dynamic_cast<const DeckShareMessage*>(&message) != nullptr;
    if (chat || share) {
      // Written in ticks because PlayerLine reads this key through Ticks, so an encoded line
      // decodes to the same time.
      map[Keys::TimeStampKey] = ToTicks(line->Timestamp());
      map[Keys::ExternalPlayerIdKey] = line->SenderExternalPlayerId;
      map[Keys::ChatTextKey] = line->Message;
      type = chat ? JsonMessageToken::Chat : JsonMessageToken::DeckShare;
    }
  }
  map[JsonMessageMetaKeys::MessageTypeKey] = type;
}

ChannelMessagePtr MessageCoder::Decode(const Map& map, const std::string& channelName) const {
  try {
    std::optional<std::string> type;
    // A missing or non-string type leaves the optional empty, which makes the inner Decode throw
    // and so leads to the fallback below.
    if (const auto* v = map.if_contains(JsonMessageMetaKeys::MessageTypeKey); v && v->is_string()) {
      type = std::string(v->get_string());
    }
    return Decode(type, map, channelName);
  } catch (const std::exception&) {
  }
  // Reached after any std::exception above, be it an unknown type or a bad field. This second try
  // stands outside the try block, so its own failure reaches the caller.
  return Decode(std::string(ChatChannelTag), map, channelName);
}

ChannelMessagePtr MessageCoder::Decode(const std::optional<std::string>& messageType, const Map& map,
                                       const std::string& channelName) const {
  const CoderBase* coder = messageType ? CoderFor(*messageType) : nullptr;
  if (!coder) Fail("Unrecognized messageType: " + messageType.value_or(""));
  return coder->Build(map, channelName);
}

int64_t MessageCoder::ToTicks(DateTime time) { return time.time_since_epoch().count() + kTicksToUnixEpoch; }

// Does no range check; Ticks checks its value before calling.
DateTime MessageCoder::FromTicks(int64_t ticks) { return DateTime(DateTimeTicks(ticks - kTicksToUnixEpoch)); }

// One millisecond is 10'000 ticks of 100 ns, so 1 ms after the epoch is 621'355'968'000'010'000 in
// ToTicks.
DateTime MessageCoder::FromEpochMs(int64_t ms) { return DateTime(DateTimeTicks(ms * 10'000)); }

}  // namespace Corvane::Net::Coders
