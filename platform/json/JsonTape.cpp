#include "platform/json/JsonTape.h"

#include <limits>
#include <unordered_set>

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value.hpp>
#include <boost/json/value_stack.hpp>

namespace platform::json {

// What the parser reports, written down as tokens. Texts (member names and
// strings) may come in pieces; they are gathered in the tape's characters.
struct Tape::Handler {
  // The same bounds as the document parser's.
  static constexpr std::size_t max_object_size = boost::json::object::max_size();
  static constexpr std::size_t max_array_size = boost::json::array::max_size();
  static constexpr std::size_t max_key_size = boost::json::string::max_size();
  static constexpr std::size_t max_string_size = boost::json::string::max_size();

  Handler(Tape& t, std::string_view source)
      : tape(t), begin(source.data()), end(source.data() + source.size()) {}
  Tape& tape;
  // The parsed text; a text the parser unescaped lies elsewhere, in its own
  // buffer, and is copied.
  const char* begin;
  const char* end;
  std::size_t textStart = 0;
  bool inText = false;

  BOOST_FORCEINLINE Token& Push(TapeValue::Kind kind) {
    Token& t = tape._tokens.emplace_back();
    t.kind = kind;
    t.size = 0;
    t.next = static_cast<uint32_t>(tape._tokens.size());
    t.uint64 = 0;
    return t;
  }
  // A text in pieces (with escapes, or split) is gathered in the tape's
  // characters, which never move during a parse: they have room for the
  // whole text.
  BOOST_FORCEINLINE void Part(boost::json::string_view s) {
    if (!inText) {
      textStart = tape._chars.size();
      inText = true;
    }
    tape._chars.append(s.data(), s.size());
  }
  BOOST_FORCEINLINE void Text(boost::json::string_view s) {
    if (!inText && s.data() >= begin && s.data() + s.size() <= end) {
      // Whole in the parsed text.
      Token& t = Push(TapeValue::Kind::String);
      t.text = s.data();
      t.size = static_cast<uint32_t>(s.size());
      return;
    }
    Part(s);
    inText = false;
    Token& t = Push(TapeValue::Kind::String);
    t.text = tape._chars.data() + textStart;
    t.size = static_cast<uint32_t>(tape._chars.size() - textStart);
  }
  void Open(TapeValue::Kind kind) {
    tape._open.push_back(static_cast<uint32_t>(tape._tokens.size()));
    Push(kind);
  }
  void Close(std::size_t n) {
    Token& t = tape._tokens[tape._open.back()];
    tape._open.pop_back();
    t.size = static_cast<uint32_t>(n);
    t.next = static_cast<uint32_t>(tape._tokens.size());
  }

  bool on_document_begin(boost::system::error_code&) { return true; }
  bool on_document_end(boost::system::error_code&) { return true; }
  bool on_object_begin(boost::system::error_code&) {
    Open(TapeValue::Kind::Object);
    return true;
  }
  bool on_object_end(std::size_t n, boost::system::error_code&) {
    Close(n);
    return true;
  }
  bool on_array_begin(boost::system::error_code&) {
    Open(TapeValue::Kind::Array);
    return true;
  }
  bool on_array_end(std::size_t n, boost::system::error_code&) {
    Close(n);
    return true;
  }
  bool on_key_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    Part(s);
    return true;
  }
  bool on_key(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    Text(s);
    return true;
  }
  bool on_string_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    Part(s);
    return true;
  }
  bool on_string(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    Text(s);
    return true;
  }
  bool on_number_part(boost::json::string_view, boost::system::error_code&) { return true; }
  bool on_int64(std::int64_t v, boost::json::string_view, boost::system::error_code&) {
    Push(TapeValue::Kind::Int64).int64 = v;
    return true;
  }
  bool on_uint64(std::uint64_t v, boost::json::string_view, boost::system::error_code&) {
    Push(TapeValue::Kind::Uint64).uint64 = v;
    return true;
  }
  bool on_double(double v, boost::json::string_view, boost::system::error_code&) {
    Push(TapeValue::Kind::Double).number = v;
    return true;
  }
  bool on_bool(bool v, boost::system::error_code&) {
    Push(TapeValue::Kind::Bool).boolean = v;
    return true;
  }
  bool on_null(boost::system::error_code&) {
    Push(TapeValue::Kind::Null);
    return true;
  }
  bool on_comment_part(boost::json::string_view, boost::system::error_code&) { return true; }
  bool on_comment(boost::json::string_view, boost::system::error_code&) { return true; }
};

namespace {
// A tape that grew past this for one large text gives its memory back
// afterwards, so that one huge frame does not stay in memory for good.
constexpr std::size_t kKeptTokens = 16 * 1024;
constexpr std::size_t kKeptChars = 256 * 1024;
}  // namespace

Tape::Tape() {
  _tokens.reserve(1024);
  _chars.reserve(16 * 1024);
}

Tape::~Tape() = default;

bool Tape::Parse(std::string_view text, const Limits& limits) {
  _tokens.clear();
  _chars.clear();
  _open.clear();
  // Offsets and counts are 32-bit.
  if (text.size() > limits.maxBytes || text.size() >= std::numeric_limits<uint32_t>::max() / 2) return false;
  // Texts gathered from pieces are never longer than in the source.
  _chars.reserve(text.size());
  boost::json::parse_options options;
  options.max_depth = limits.maxDepth;
  boost::json::basic_parser<Handler> parser(options, *this, text);
  boost::system::error_code ec;
  const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
  return !ec && used == text.size() && parser.done();
}

Tape* Tape::Take() {
  thread_local Tape tape;
  if (tape._inUse) return nullptr;
  tape._inUse = true;
  return &tape;
}

void Tape::Give() {
  if (_tokens.capacity() > kKeptTokens) std::vector<Token>().swap(_tokens);
  if (_chars.capacity() > kKeptChars) std::string().swap(_chars);
  _inUse = false;
}

bool TapeValue::FindLast(std::string_view name, TapeValue& found) const {
  bool any = false;
  ForEachMember([&](std::string_view key, const TapeValue& value) {
    if (key == name) {
      found = value;
      any = true;
    }
  });
  return any;
}

bool TapeValue::HasRepeatedNames() const {
  const uint32_t n = size();
  if (n < 2) return false;
  if (n <= 32) {
    std::string_view names[32];
    uint32_t count = 0;
    bool repeated = false;
    ForEachMember([&](std::string_view key, const TapeValue&) {
      for (uint32_t i = 0; i < count && !repeated; ++i) repeated = names[i] == key;
      names[count++] = key;
    });
    return repeated;
  }
  std::unordered_set<std::string_view> names;
  names.reserve(n);
  bool repeated = false;
  ForEachMember(
      [&](std::string_view key, const TapeValue&) { repeated = !names.insert(key).second || repeated; });
  return repeated;
}

namespace {

// Pushes a value and everything in it, in the order the parser reports them
// to the document builder.
void PushValue(boost::json::value_stack& stack, const TapeValue& v) {
  switch (v.kind()) {
    case TapeValue::Kind::Null:
      stack.push_null();
      break;
    case TapeValue::Kind::Bool:
      stack.push_bool(v.get_bool());
      break;
    case TapeValue::Kind::Int64:
      stack.push_int64(v.get_int64());
      break;
    case TapeValue::Kind::Uint64:
      stack.push_uint64(v.get_uint64());
      break;
    case TapeValue::Kind::Double:
      stack.push_double(v.get_double());
      break;
    case TapeValue::Kind::String:
      stack.push_string(v.get_string());
      break;
    case TapeValue::Kind::Object:
      v.ForEachMember([&](std::string_view key, const TapeValue& member) {
        stack.push_key(key);
        PushValue(stack, member);
      });
      stack.push_object(v.size());
      break;
    case TapeValue::Kind::Array:
      v.ForEachElement([&](const TapeValue& element) { PushValue(stack, element); });
      stack.push_array(v.size());
      break;
  }
}

}  // namespace

boost::json::value TapeValue::Build(const boost::json::storage_ptr& storage) const {
  // The stack of unfinished values; a few kilobytes of a frame fit without
  // the heap.
  unsigned char temp[4096];
  boost::json::value_stack stack({}, temp, sizeof temp);
  stack.reset(storage);
  PushValue(stack, *this);
  return stack.release();
}

}  // namespace platform::json
