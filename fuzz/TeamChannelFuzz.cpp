// Team channel messages as other players and the backend send them: a JSON
// object decoded by the message coder, and chat texts parsed as chat commands.
//
// The input is a JSON document; an object is decoded as a channel map and its
// "chatText" (when it is text) is parsed as a command; anything else is parsed
// as a command text as it stands.
//
// Properties: decoding fails only with MessageDecodeError and never returns a
// null record; a decoded chat line or deck share encodes to a map that
// decodes to the same sender, text and time; the channel name is the one
// given. Command parsing never throws and gives a share only for a text that
// is a valid command, with at most 100 cards.

#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/json/parse.hpp>

#include "decks/DeckEncoder.h"
#include "fuzz/FuzzSupport.h"
#include "social/ChatCommand.h"
#include "social/MessageCoder.h"

namespace {

using Corvane::Net::Coders::MessageCoder;
using Corvane::Net::Coders::MessageDecodeError;
using Corvane::Scripts::Util::ChatCommand;
using Corvane::Scripts::Util::ShareDeckV1Command;

void ParseCommand(std::string_view text) {
  const auto parsed = ChatCommand::ParseFrom(text);
  FUZZ_CHECK(parsed != nullptr);
  if (const auto* share = dynamic_cast<const ShareDeckV1Command*>(parsed.get())) {
    FUZZ_CHECK(ChatCommand::IsValidCommand(text));
    FUZZ_CHECK(share->Deck().Cards.size() <= Corvane::DeckEncoder::MaxCardIds);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (fuzz::QuietLogs(), true);
  (void)quiet;
  static const MessageCoder coder;
  const std::string_view text = fuzz::Text(data, size);
  boost::json::value doc;
  try {
    boost::json::parse_options options;
    options.max_depth = 32;
    doc = boost::json::parse(text, {}, options);
  } catch (const std::exception&) {
    ParseCommand(text);
    return 0;
  }
  if (!doc.is_object()) {
    ParseCommand(text);
    return 0;
  }
  const auto& map = doc.get_object();
  try {
    const auto message = coder.Decode(map, "team.chat");
    FUZZ_CHECK(message != nullptr);
    FUZZ_CHECK(message->ChannelName == "team.chat");
    if (const auto* line = dynamic_cast<const Corvane::Net::PlayerMessage*>(message.get())) {
      const auto again = coder.Decode(coder.ZhetEncode(*message), "other");
      const auto* back = dynamic_cast<const Corvane::Net::PlayerMessage*>(again.get());
      FUZZ_CHECK(back != nullptr);
      FUZZ_CHECK(back->SenderExternalPlayerId == line->SenderExternalPlayerId);
      FUZZ_CHECK(back->Message == line->Message);
      FUZZ_CHECK(back->Timestamp() == line->Timestamp());
    }
  } catch (const MessageDecodeError&) {
  }
  if (const auto* chat = map.if_contains("chatText"); chat && chat->is_string())
    ParseCommand(chat->get_string());
  return 0;
}
