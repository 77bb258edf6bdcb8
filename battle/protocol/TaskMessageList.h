#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <boost/json/storage_ptr.hpp>
#include <boost/json/value.hpp>

#include "platform/json/JsonTraits.h"

namespace platform::json {
class Tape;
class TapeValue;
}  // namespace platform::json

namespace Corvane {

class NetMessage;
class TaskMessageList;

}  // namespace Corvane

namespace platform::json {

// The wire form is the array of the nested messages.
template <>
struct JsonTraits<Corvane::TaskMessageList> {
  static void Read(const boost::json::value& j, Corvane::TaskMessageList& out, const ReadOptions& o);
  static void ReadTape(const TapeValue& j, Corvane::TaskMessageList& out, const ReadOptions& o);
  static boost::json::value Write(const Corvane::TaskMessageList& v, const WriteOptions& o);
};

}  // namespace platform::json

namespace Corvane {

// The nested battle messages a graph message carries, in list order, each a
// message in its JSON object form or a string holding such a text. A list
// read from a document holds the JSON values; one read from a frame's tokens
// keeps a copy of those tokens instead, so that receiving the frame makes no
// value: its messages are read straight from the tokens when the message is
// handled, and its values are made from them only when asked for, where the
// message keeps its untyped parts. The message is used by one thread at a
// time, which makes them.
class TaskMessageList {
 public:
  TaskMessageList() = default;
  explicit TaskMessageList(std::vector<boost::json::value> values) : _values(std::move(values)) {}

  std::size_t size() const;
  bool empty() const { return size() == 0; }
  // The element as a JSON value; throws std::out_of_range past the end.
  const boost::json::value& at(std::size_t i) const;
  // Every element as a JSON value.
  const std::vector<boost::json::value>& Values() const;

  // Element i decoded as NetMessage::DeSerialize decodes its JSON value: the
  // message, null for one without a client message class, or
  // NetMessageDecodeError.
  std::shared_ptr<NetMessage> Decode(std::size_t i) const;

 private:
  friend struct platform::json::JsonTraits<TaskMessageList>;

  mutable std::optional<std::vector<boost::json::value>> _values;
  // The kept tokens (their root is the array), where the values are (or
  // are made) and what keeps that storage alive.
  std::shared_ptr<const platform::json::Tape> _kept;
  boost::json::storage_ptr _storage;
  std::shared_ptr<const void> _keeper;
  // The position of each element in the kept tokens, found on first use.
  mutable std::vector<uint32_t> _positions;
};

}  // namespace Corvane
