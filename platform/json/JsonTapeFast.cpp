// Tape::ParseFast: the tape reads simdjson's own words of the text.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include <simdjson.h>

#include "platform/json/JsonTape.h"

namespace platform::json {

struct Tape::Fast {
  simdjson::dom::parser parser;
  // The text with the padding simdjson reads past its end.
  std::unique_ptr<char[]> padded;
  std::size_t capacity = 0;
};

void Tape::FastDelete::operator()(Fast* fast) const { delete fast; }

bool Tape::ParseFast(std::string_view text, const Limits& limits) {
  _words = nullptr;
  _strings = nullptr;
  _simd = true;
  _leftANumber = false;
  if (text.size() > limits.maxBytes || text.size() >= std::numeric_limits<uint32_t>::max() / 4) return false;
  // simdjson, given a depth, reads arrays and objects nested that deep, as
  // the document parser does; it is given one level less, so that the
  // deepest texts the document parser reads are left to it.
  if (limits.maxDepth < 2 || limits.maxDepth > std::numeric_limits<uint32_t>::max()) return false;
  const std::size_t depth = limits.maxDepth - 1;
  if (!_fast) _fast.reset(new Fast);
  Fast& fast = *_fast;
  if (fast.parser.max_depth() != depth &&
      fast.parser.allocate(std::max(fast.parser.capacity(), text.size()), depth) != simdjson::SUCCESS)
    return false;
  const std::size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
  if (fast.capacity < needed) {
    fast.capacity = std::max<std::size_t>(needed, 16 * 1024);
    fast.padded.reset(new char[fast.capacity]);
  }
  std::memcpy(fast.padded.get(), text.data(), text.size());
  std::memset(fast.padded.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
  simdjson::dom::element root;
  if (fast.parser.parse(fast.padded.get(), text.size(), false).get(root) != simdjson::SUCCESS) return false;
  _words = fast.parser.doc.tape.get();
  _strings = fast.parser.doc.string_buf.get();
  return true;
}

}  // namespace platform::json
