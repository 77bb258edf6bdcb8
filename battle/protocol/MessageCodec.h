#pragma once

#include <array>
#include <memory>
#include <string_view>

#include <boost/json/fwd.hpp>

#include "battle/protocol/NetMessage.h"

namespace platform::json {
struct ReadOptions;
class TapeValue;
}  // namespace platform::json

namespace Corvane::detail {

// How one message class is made, read and written. The message family calls
// through a table of these, indexed by id, so that only the small units under
// codecs/ instantiate the JSON code of the classes (each unit a group of
// classes). An id without a class has an empty entry.
struct MessageCodec {
  std::string_view name;  // the class name, which is also the name of its id
  bool isClient = false;  // implements IClientMessage
  bool isServer = false;  // implements IServerMessage
  // A new message of the class, made with its parameterless construction.
  std::shared_ptr<NetMessage> (*make)() = nullptr;
  // Reads a frame's members into `into`, which must be of the class; throws
  // platform::json::JsonError for a member it cannot read.
  void (*read)(const boost::json::value& frame, NetMessage& into,
               const platform::json::ReadOptions& options) = nullptr;
  // The same from a parsed tape; throws platform::json::TapeMiss (or a
  // conversion's error) for what it leaves to `read`.
  void (*readTape)(const platform::json::TapeValue& frame, NetMessage& into,
                   const platform::json::ReadOptions& options) = nullptr;
  // Adds the members of `message` to `out`; false when `message` is not of
  // the class.
  bool (*write)(const NetMessage& message, boost::json::object& out) = nullptr;
};

using MessageCodecTable = std::array<MessageCodec, NetMessage::IdCount>;

// The table, complete on first use and only read afterwards.
const MessageCodecTable& MessageCodecs();

// The groups that fill it (codecs/MessageCodecs<n>.cpp).
void AddMessageCodecs1(MessageCodecTable& table);
void AddMessageCodecs2(MessageCodecTable& table);
void AddMessageCodecs3(MessageCodecTable& table);
void AddMessageCodecs4(MessageCodecTable& table);
void AddMessageCodecs5(MessageCodecTable& table);
void AddMessageCodecs6(MessageCodecTable& table);
void AddMessageCodecs7(MessageCodecTable& table);
void AddMessageCodecs8(MessageCodecTable& table);
void AddMessageCodecs9(MessageCodecTable& table);
void AddMessageCodecs10(MessageCodecTable& table);

}  // namespace Corvane::detail
