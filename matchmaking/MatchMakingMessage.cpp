/*
 * Converts between the matchmaker's JSON text and message objects. ProcessMessage picks the class
 * from the type number and hands the same text to ReadAs, which returns the result behind a base
 * pointer; ToString goes the other way.
 */
#include "matchmaking/MatchMakingMessage.h"

#include "platform/json/Json.h"

namespace Mirelle::Matchmaking {

namespace {
template <class T>
std::shared_ptr<MatchMakingMessage> ReadAs(std::string_view text) {
  return std::make_shared<T>(platform::json::Read<T>(text));
}
}  // namespace

// Write sees the static type of *this, here only the base with its Type, so each class below
// overrides ToString to have its own members written.
std::string MatchMakingMessage::ToString() const { return platform::json::Write(*this); }
std::string PendingMessage::ToString() const { return platform::json::Write(*this); }
std::string MatchedMessage::ToString() const { return platform::json::Write(*this); }
std::string StartingMatchMessage::ToString() const { return platform::json::Write(*this); }
std::string FriendlyDuelExpiredMessage::ToString() const { return platform::json::Write(*this); }

std::shared_ptr<MatchMakingMessage> MatchMakingMessage::ProcessMessage(std::string_view text) {
  const auto bare = platform::json::Read<MatchMakingMessage>(text);
  switch (bare.Type) {
    case MatchMessageType::Pending:
      return ReadAs<PendingMessage>(text);
    case MatchMessageType::MatchMade:
      return ReadAs<MatchedMessage>(text);
    case MatchMessageType::Started:
      return ReadAs<StartingMatchMessage>(text);
    case MatchMessageType::DediFailedToStart:
      return ReadAs<DediGameStartFailureError>(text);
    case MatchMessageType::FriendlyDuelExpired:
      return ReadAs<FriendlyDuelExpiredMessage>(text);
    // A frame without a type lands here as 0, and so does the client's own heartbeat, 1004.
    default:
      throw std::logic_error("the matchmaker sent a message of type " +
                             std::to_string(static_cast<int32_t>(bare.Type)) + ", which it does not send");
  }
}

}  // namespace Mirelle::Matchmaking
