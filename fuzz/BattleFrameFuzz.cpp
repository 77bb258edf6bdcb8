// Battle frames as the receive thread gets them: decoded to their client
// message class with the wire limits, then, for graph messages, the nested
// "SerializedTaskMessages" decoded level by level as the message pump does.
//
// Properties: only NetMessageDecodeError escapes decoding; reading a frame
// from its tokens and reading it through a document give the same message or
// the same error, and so do the messages nested in it; a decoded message
// writes a frame that decodes to the same id, index and members (blackboard
// serial numbers aside).

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"
#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"

namespace {

using Corvane::GraphMessage;
using Corvane::NetMessage;

// Blackboard serial numbers are handed out per object made, so a message
// read twice differs in them and only in them.
void DropSerialNumbers(boost::json::value& v) {
  if (boost::json::object* o = v.if_object()) {
    o->erase("SerialNo");
    for (auto& kv : *o) DropSerialNumbers(kv.value());
  } else if (boost::json::array* a = v.if_array()) {
    for (auto& e : *a) DropSerialNumbers(e);
  }
}

void CheckRewrite(const NetMessage& message) {
  std::string written;
  try {
    written = message.Serialize();
  } catch (const platform::json::JsonError& e) {
    // Known: a location enum read from any integer (MoveCard's MoveFrom and
    // MoveTo) has no name to be written under when the integer names no
    // location. Anything else that cannot be written is a fault.
    if (std::string_view(e.what()).find("is not a member of the enumeration") != std::string_view::npos) return;
    std::fprintf(stderr, "a decoded message cannot be written: %s\n", e.what());
    FUZZ_CHECK(!"a decoded message can be written");
  }
  // A frame near the size limit may write a larger one (every member and
  // blackboard field written out), which the limit then refuses.
  if (written.size() > NetMessage::Limits().maxFrameBytes) return;
  std::shared_ptr<NetMessage> again;
  try {
    again = NetMessage::DeSerialize(std::string_view(written));
  } catch (const Corvane::NetMessageDecodeError& e) {
    std::fprintf(stderr, "a written frame does not decode: %s\n%s\n", e.what(), fuzz::Excerpt(written).c_str());
    FUZZ_CHECK(!"written frame decodes");
  }
  FUZZ_CHECK(again != nullptr);
  FUZZ_CHECK(again->ID == message.ID);
  FUZZ_CHECK(again->MessageIndex() == message.MessageIndex());
  FUZZ_CHECK(again->Timestamp == message.Timestamp);
  boost::json::value first = platform::json::Parse(written);
  boost::json::value second = platform::json::Parse(again->Serialize());
  DropSerialNumbers(first);
  DropSerialNumbers(second);
  if (!fuzz::SameJson(first, second)) {
    std::fprintf(stderr, "first:  %s\nsecond: %s\n", fuzz::Excerpt(boost::json::serialize(first)).c_str(),
                 fuzz::Excerpt(boost::json::serialize(second)).c_str());
    FUZZ_CHECK(!"a message reads back to the same members");
  }
}

// A frame read from its tokens and through a document: the same error, or
// nothing, or messages of one class writing the same members (the time of
// reading of a frame without a time, a provisional index and serial numbers
// aside); and the same for each message nested in a graph message, which
// the one reading keeps as tokens and the other as values.
std::string Described(const std::function<std::shared_ptr<NetMessage>()>& decode, int32_t depth) {
  std::shared_ptr<NetMessage> m;
  try {
    m = decode();
  } catch (const Corvane::NetMessageDecodeError& e) {
    return std::string("error: ") + e.what();
  }
  if (!m) return "nothing";
  const NetMessage& message = *m;
  // The nested messages first, as the pump reads them: writing the message
  // makes the values of what a reading from tokens keeps as tokens.
  std::string nested;
  const auto* graph = dynamic_cast<const GraphMessage*>(&message);
  if (graph != nullptr && graph->SerializedTaskMessages && depth < NetMessage::Limits().maxGraphNesting) {
    for (std::size_t i = 0; i < graph->SerializedTaskMessages->size(); ++i) {
      nested += "\n" + std::string(static_cast<std::size_t>(depth), ' ') +
                Described([&] { return graph->SerializedTaskMessages->Decode(i); }, depth + 1);
    }
  }
  std::string written;
  try {
    written = message.Serialize();
  } catch (const platform::json::JsonError& e) {
    return typeid(message).name() + std::string(" unwritable: ") + e.what() + nested;
  }
  boost::json::value v = platform::json::Parse(written, platform::json::Limits{written.size(), 1024});
  DropSerialNumbers(v);
  v.as_object().erase("Timestamp");
  if (message.MessageIndex() < 0) v.as_object().erase("MessageIndex");
  return typeid(message).name() + std::string(" ") + boost::json::serialize(v) + nested;
}

std::string Outcome(std::string_view frame, bool throughDocument) {
  return Described(
      [&] {
        return throughDocument ? NetMessage::DeSerializeThroughDocument(frame)
                               : NetMessage::DeSerialize(frame);
      },
      1);
}

// The pump handles a graph message's nested messages before the message
// itself, each of them at one level deeper.
void Handle(const NetMessage& message, int32_t depth) {
  FUZZ_CHECK(depth <= NetMessage::Limits().maxGraphNesting);
  if (const auto* graph = dynamic_cast<const GraphMessage*>(&message)) {
    for (const std::shared_ptr<NetMessage>& nested : graph->DecodeSerializedTaskMessages(depth)) {
      FUZZ_CHECK(nested != nullptr);
      Handle(*nested, depth + 1);
    }
  }
  CheckRewrite(message);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  NetMessage::CreateIDMap<Corvane::IClientMessage>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view frame = fuzz::Text(data, size);
  const std::string direct = Outcome(frame, false);
  const std::string reference = Outcome(frame, true);
  if (direct != reference) {
    std::fprintf(stderr, "from tokens:     %s\nthrough document: %s\n", fuzz::Excerpt(direct).c_str(),
                 fuzz::Excerpt(reference).c_str());
    FUZZ_CHECK(!"a frame reads alike from its tokens and through a document");
  }
  std::shared_ptr<NetMessage> message;
  try {
    message = NetMessage::DeSerialize(fuzz::Text(data, size));
  } catch (const Corvane::NetMessageDecodeError&) {
    return 0;
  }
  if (message) Handle(*message, 1);
  return 0;
}
