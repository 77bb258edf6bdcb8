// Tape::ParseFast: the tape filled from simdjson's document of the text.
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

namespace {

// Writes an element and everything in it as tokens, in the order the
// document parser reports them; false for what is left to Parse.
class FastWriter {
 public:
  explicit FastWriter(std::size_t maxDepth) : _maxDepth(maxDepth) {}

  template <class PushFn, class TokensFn>
  bool Write(simdjson::dom::element e, std::size_t depth, PushFn& push, TokensFn& tokens) {
    using simdjson::dom::element_type;
    switch (e.type()) {
      case element_type::NULL_VALUE:
        push(TapeValue::Kind::Null);
        return true;
      case element_type::BOOL: {
        bool b = false;
        if (e.get(b) != simdjson::SUCCESS) return false;
        push(TapeValue::Kind::Bool).boolean = b;
        return true;
      }
      case element_type::INT64: {
        int64_t v = 0;
        if (e.get(v) != simdjson::SUCCESS) return false;
        push(TapeValue::Kind::Int64).int64 = v;
        return true;
      }
      case element_type::UINT64: {
        uint64_t v = 0;
        if (e.get(v) != simdjson::SUCCESS) return false;
        push(TapeValue::Kind::Uint64).uint64 = v;
        return true;
      }
      case element_type::DOUBLE:
        // simdjson rounds every decimal exactly, the document parser does
        // not always: its value is the one that counts.
        return false;
      case element_type::STRING: {
        std::string_view s;
        if (e.get(s) != simdjson::SUCCESS) return false;
        return Text(s, push);
      }
      case element_type::ARRAY: {
        // The document parser refuses the level past its limit; leave the
        // last levels before it to that parser.
        if (depth + 2 > _maxDepth) return false;
        simdjson::dom::array a;
        if (e.get(a) != simdjson::SUCCESS) return false;
        const uint32_t at = Open(TapeValue::Kind::Array, push, tokens);
        uint32_t n = 0;
        for (simdjson::dom::element child : a) {
          if (!Write(child, depth + 1, push, tokens)) return false;
          ++n;
        }
        Close(at, n, tokens);
        return true;
      }
      case element_type::OBJECT: {
        if (depth + 2 > _maxDepth) return false;
        simdjson::dom::object o;
        if (e.get(o) != simdjson::SUCCESS) return false;
        const uint32_t at = Open(TapeValue::Kind::Object, push, tokens);
        uint32_t n = 0;
        for (simdjson::dom::key_value_pair member : o) {
          if (!Text(member.key, push) || !Write(member.value, depth + 1, push, tokens)) return false;
          ++n;
        }
        Close(at, n, tokens);
        return true;
      }
    }
    return false;
  }

 private:
  template <class PushFn>
  static bool Text(std::string_view s, PushFn& push) {
    if (s.size() >= std::numeric_limits<uint32_t>::max() / 2) return false;
    auto& t = push(TapeValue::Kind::String);
    t.text = s.data();
    t.size = static_cast<uint32_t>(s.size());
    return true;
  }
  template <class PushFn, class TokensFn>
  static uint32_t Open(TapeValue::Kind kind, PushFn& push, TokensFn& tokens) {
    const auto at = static_cast<uint32_t>(tokens().size());
    push(kind);
    return at;
  }
  template <class TokensFn>
  static void Close(uint32_t at, uint32_t n, TokensFn& tokens) {
    auto& t = tokens()[at];
    t.size = n;
    t.next = static_cast<uint32_t>(tokens().size());
  }

  std::size_t _maxDepth;
};

}  // namespace

bool Tape::ParseFast(std::string_view text, const Limits& limits) {
  _tokens.clear();
  _chars.clear();
  _open.clear();
  if (text.size() > limits.maxBytes || text.size() >= std::numeric_limits<uint32_t>::max() / 2) return false;
  if (!_fast) _fast.reset(new Fast);
  Fast& fast = *_fast;
  const std::size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
  if (fast.capacity < needed) {
    fast.capacity = std::max<std::size_t>(needed, 16 * 1024);
    fast.padded.reset(new char[fast.capacity]);
  }
  std::memcpy(fast.padded.get(), text.data(), text.size());
  std::memset(fast.padded.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
  simdjson::dom::element root;
  if (fast.parser.parse(fast.padded.get(), text.size(), false).get(root) != simdjson::SUCCESS) return false;
  auto push = [this](TapeValue::Kind kind) -> Token& {
    Token& t = _tokens.emplace_back();
    t.kind = kind;
    t.size = 0;
    t.next = static_cast<uint32_t>(_tokens.size());
    t.uint64 = 0;
    return t;
  };
  auto tokens = [this]() -> std::vector<Token>& { return _tokens; };
  FastWriter writer(limits.maxDepth);
  return writer.Write(root, 0, push, tokens);
}

}  // namespace platform::json
