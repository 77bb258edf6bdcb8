/*
 * Keeps a list of nested messages in one of two forms, JSON values or kept tokens, and turns the
 * second into the first on request. Read fills the value form and ReadTape the token form. Decode
 * works from the tokens for as long as no values have been made, while at, Values and Write go
 * through the values. The const methods fill mutable members, so a call that looks like a plain
 * read can change what the list holds.
 */
#include "battle/protocol/TaskMessageList.h"

#include <stdexcept>
#include <string>

#include <boost/json/array.hpp>

#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonTape.h"

namespace Corvane {

std::size_t TaskMessageList::size() const {
  if (_values) return _values->size();
  // Counting from the tokens makes no values, so size() and empty() leave the list in its token
  // form.
  if (_kept) return _kept->Root().size();
  return 0;
}

const std::vector<boost::json::value>& TaskMessageList::Values() const {
  if (!_values) {
    std::vector<boost::json::value> made;
    if (_kept) {
      const platform::json::TapeValue root = _kept->Root();
      made.reserve(root.size());
      root.ForEachElement(
          [&](const platform::json::TapeValue& element) { made.push_back(element.Build(_storage)); });
    }
    // Stored only after every element is built: if one throws, _values stays unset and the next
    // call starts again.
    _values = std::move(made);
  }
  return *_values;
}

const boost::json::value& TaskMessageList::at(std::size_t i) const {
  // Asking for one element makes the values of all of them. On an empty list at(0) throws "nested
  // message 0 of 0".
  const std::vector<boost::json::value>& values = Values();
  if (i >= values.size())
    throw std::out_of_range("nested message " + std::to_string(i) + " of " + std::to_string(values.size()));
  return values[i];
}

std::shared_ptr<NetMessage> TaskMessageList::Decode(std::size_t i) const {
  // Once values exist they are used even if tokens are still held; at() then does the range check.
  if (_values || !_kept) return NetMessage::DeSerialize(at(i));
  // One walk records where each element starts, so later calls go straight to element i. An empty
  // array records nothing, is walked again on each call, and ends in the range error below.
  if (_positions.empty()) {
    _positions.reserve(size());
    _kept->Root().ForEachElement(
        [&](const platform::json::TapeValue& element) { _positions.push_back(element.Position()); });
  }
  if (i >= _positions.size())
    throw std::out_of_range("nested message " + std::to_string(i) + " of " +
                            std::to_string(_positions.size()));
  return NetMessage::DeSerialize(platform::json::TapeValue(*_kept, _positions[i]));
}

}  // namespace Corvane

namespace platform::json {

void JsonTraits<Corvane::TaskMessageList>::Read(const boost::json::value& j, Corvane::TaskMessageList& out,
                                                const ReadOptions& o) {
  std::vector<boost::json::value> values;
  detail::ReadValue(j, values, o, FieldFlags{});
  Corvane::TaskMessageList list(std::move(values));
  // The values lie in the reader's storage: the list keeps it, as a list of
  // kept tokens does.
  list._storage = o.KeptStorage();
  list._keeper = o.keeper;
  // Filled as a local and moved in last, so a failed read leaves out as it was, and a good one
  // also drops the tokens and positions of an earlier read.
  out = std::move(list);
}

void JsonTraits<Corvane::TaskMessageList>::ReadTape(const TapeValue& j, Corvane::TaskMessageList& out,
                                                    const ReadOptions& o) {
  // Whatever the document reader would refuse is left to it, for its error.
  if (!j.is_array()) throw TapeMiss();
  Corvane::TaskMessageList list;
  // Only the tokens are set; _values stays unset, which is what sends size() and Decode to them.
  list._kept = Tape::Keep(j, o.uncounted, o.keeper);
  list._storage = o.KeptStorage();
  list._keeper = o.keeper;
  out = std::move(list);
}

boost::json::value JsonTraits<Corvane::TaskMessageList>::Write(const Corvane::TaskMessageList& v,
                                                               const WriteOptions&) {
  // Writing a list in token form makes its values and leaves them cached, so a later Decode uses
  // them.
  const std::vector<boost::json::value>& values = v.Values();
  return boost::json::array(values.begin(), values.end());
}

}  // namespace platform::json
