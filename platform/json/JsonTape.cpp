#include "platform/json/JsonTape.h"

#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/error.hpp>
#include <boost/json/value.hpp>
#include <boost/json/value_stack.hpp>

namespace platform::json {

// What the parser reports, written down as words. Texts (member names and
// strings) may come in pieces; they are gathered in the tape's texts.
struct Tape::Handler {
  // The same bounds as the document parser's.
  static constexpr std::size_t max_object_size = boost::json::object::max_size();
  static constexpr std::size_t max_array_size = boost::json::array::max_size();
  static constexpr std::size_t max_key_size = boost::json::string::max_size();
  static constexpr std::size_t max_string_size = boost::json::string::max_size();

  explicit Handler(Tape& t) : tape(t) {}
  Tape& tape;
  bool inText = false;
  std::size_t textStart = 0;

  BOOST_FORCEINLINE void Push(char type, uint64_t payload = 0) {
    tape._ownWords.push_back(uint64_t{static_cast<unsigned char>(type)} << 56 | payload);
  }
  BOOST_FORCEINLINE void Part(boost::json::string_view s) {
    if (!inText) {
      textStart = tape._ownStrings.size();
      tape._ownStrings.append(sizeof(uint32_t), '\0');
      inText = true;
    }
    tape._ownStrings.append(s.data(), s.size());
  }
  BOOST_FORCEINLINE void Text(boost::json::string_view s) {
    Part(s);
    inText = false;
    const auto length = static_cast<uint32_t>(tape._ownStrings.size() - textStart - sizeof(uint32_t));
    std::memcpy(tape._ownStrings.data() + textStart, &length, sizeof length);
    tape._ownStrings.push_back('\0');
    Push('"', textStart);
  }
  void Open(char type) {
    tape._open.push_back(static_cast<uint32_t>(tape._ownWords.size()));
    Push(type);
  }
  bool Close(char type, std::size_t n) {
    const uint32_t at = tape._open.back();
    tape._open.pop_back();
    Push(type, at);
    // Counts past the layout's field are never needed: texts of that many
    // values are longer than any the tape is given.
    if (n > kCountMask) return false;
    tape._ownWords[at] |= uint64_t{n} << 32 | static_cast<uint32_t>(tape._ownWords.size());
    return true;
  }
  void Number(char type, uint64_t bits) {
    Push(type);
    tape._ownWords.push_back(bits);
  }

  static void Refuse(boost::system::error_code& ec) { ec = boost::json::error::exception; }

  bool on_document_begin(boost::system::error_code&) { return true; }
  bool on_document_end(boost::system::error_code&) { return true; }
  bool on_object_begin(boost::system::error_code&) {
    Open('{');
    return true;
  }
  bool on_object_end(std::size_t n, boost::system::error_code& ec) {
    if (Close('}', n)) return true;
    Refuse(ec);
    return false;
  }
  bool on_array_begin(boost::system::error_code&) {
    Open('[');
    return true;
  }
  bool on_array_end(std::size_t n, boost::system::error_code& ec) {
    if (Close(']', n)) return true;
    Refuse(ec);
    return false;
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
    Number('l', static_cast<uint64_t>(v));
    return true;
  }
  bool on_uint64(std::uint64_t v, boost::json::string_view, boost::system::error_code&) {
    Number('u', v);
    return true;
  }
  bool on_double(double v, boost::json::string_view, boost::system::error_code&) {
    Number('d', std::bit_cast<uint64_t>(v));
    return true;
  }
  bool on_bool(bool v, boost::system::error_code&) {
    Push(v ? 't' : 'f');
    return true;
  }
  bool on_null(boost::system::error_code&) {
    Push('n');
    return true;
  }
  bool on_comment_part(boost::json::string_view, boost::system::error_code&) { return true; }
  bool on_comment(boost::json::string_view, boost::system::error_code&) { return true; }
};

namespace {
// A tape that grew past this for one large text gives its memory back
// afterwards, so that one huge frame does not stay in memory for good.
constexpr std::size_t kKeptWords = 16 * 1024;
constexpr std::size_t kKeptChars = 256 * 1024;
}  // namespace

Tape::Tape() {
  _ownWords.reserve(1024);
  _ownStrings.reserve(16 * 1024);
}

Tape::~Tape() = default;

bool Tape::Parse(std::string_view text, const Limits& limits) {
  _words = nullptr;
  _strings = nullptr;
  _simd = false;
  _leftANumber = false;
  _ownWords.clear();
  _ownStrings.clear();
  _open.clear();
  // Offsets and counts are 32-bit.
  if (text.size() > limits.maxBytes || text.size() >= std::numeric_limits<uint32_t>::max() / 4) return false;
  boost::json::parse_options options;
  options.max_depth = limits.maxDepth;
  // The root's own word, as simdjson writes it.
  _ownWords.push_back(uint64_t{'r'} << 56);
  boost::json::basic_parser<Handler> parser(options, *this);
  boost::system::error_code ec;
  const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
  if (ec || used != text.size() || !parser.done()) return false;
  _ownWords.push_back(uint64_t{'r'} << 56);
  _ownWords.front() |= _ownWords.size();
  _words = _ownWords.data();
  _strings = reinterpret_cast<const unsigned char*>(_ownStrings.data());
  return true;
}

double Tape::Double(uint32_t at) const {
  if (_simd) {
    _leftANumber = true;
    throw TapeMiss();
  }
  return std::bit_cast<double>(_words[at + 1]);
}

Tape* Tape::Take() {
  thread_local Tape tape;
  if (tape._inUse) return nullptr;
  tape._inUse = true;
  return &tape;
}

void Tape::Give() {
  if (_ownWords.capacity() > kKeptWords) std::vector<uint64_t>().swap(_ownWords);
  if (_ownStrings.capacity() > kKeptChars) std::string().swap(_ownStrings);
  _words = nullptr;
  _strings = nullptr;
  _inUse = false;
}

namespace {
// What Keep does with a word of each kind.
constexpr uint8_t kKeptPosition = 1;  // holds a position in the words
constexpr uint8_t kKeptText = 2;      // holds an offset in the texts
constexpr uint8_t kKeptNumber = 4;    // its value is the next word
constexpr uint8_t kKeptFraction = 8;  // a double
constexpr std::array<uint8_t, 256> KeptKinds() {
  std::array<uint8_t, 256> kinds{};
  kinds['{'] = kinds['['] = kinds['}'] = kinds[']'] = kKeptPosition;
  kinds['"'] = kKeptText;
  kinds['l'] = kinds['u'] = kKeptNumber;
  kinds['d'] = kKeptNumber | kKeptFraction;
  return kinds;
}
constexpr std::array<uint8_t, 256> kKeptKinds = KeptKinds();
}  // namespace

std::shared_ptr<const Tape> Tape::Keep(const TapeValue& value, const boost::json::storage_ptr& storage,
                                       const std::shared_ptr<const void>& keeper) {
  const Tape& from = *value._tape;
  const uint32_t begin = value._index;
  const uint32_t end = from.Next(begin);
  const std::size_t count = end - begin + 2;
  // In the storage, nothing of the copy is ever destroyed: its words and
  // texts lie in the storage too, and its own buffers stay empty.
  const bool inStorage = keeper != nullptr && storage.is_deallocate_trivial();
  std::shared_ptr<Tape> kept;
  uint64_t* words = nullptr;
  if (inStorage) {
    kept =
        std::shared_ptr<Tape>(keeper, ::new (storage->allocate(sizeof(Tape), alignof(Tape))) Tape(KeptTag{}));
    words = static_cast<uint64_t*>(storage->allocate(count * sizeof(uint64_t), alignof(uint64_t)));
  } else {
    kept = std::shared_ptr<Tape>(new Tape(KeptTag{}));
    kept->_ownWords.resize(count);
    words = kept->_ownWords.data();
  }
  // The words are copied whole and then moved in place: the value moves
  // from `begin` to word 1, and the positions that objects and arrays hold
  // move with it. Texts are written in the order they come, so the value's
  // texts are one run of the texts, copied whole after the words, their
  // offsets moved to its start.
  std::memcpy(words + 1, from._words + begin, (end - begin) * sizeof(uint64_t));
  // Word by word without a branch on its kind, which no predictor guesses
  // in a value of mixed members: a position in an object's or array's word
  // is never below `begin`, and a text's offset never below the first
  // text's, so each moves by a subtraction from the whole word.
  const uint32_t shift = begin - 1;
  uint64_t firstText = kPayload;
  uint64_t lastText = 0;
  uint8_t kinds = 0;
  std::size_t at = 1;
  // Up to the first text, by whose offset the texts move.
  while (at + 1 < count) {
    const uint64_t w = words[at];
    const uint8_t kind = kKeptKinds[static_cast<unsigned char>(Type(w))];
    if (kind & kKeptText) {
      firstText = w & kPayload;
      break;
    }
    kinds |= kind;
    words[at] = kind & kKeptPosition ? w - shift : w;
    at += kind & kKeptNumber ? 2 : 1;
  }
  while (at + 1 < count) {
    const uint64_t w = words[at];
    const uint8_t kind = kKeptKinds[static_cast<unsigned char>(Type(w))];
    kinds |= kind;
    const bool text = kind & kKeptText;
    lastText = text ? w & kPayload : lastText;
    words[at] = text ? w - firstText : (kind & kKeptPosition ? w - shift : w);
    at += kind & kKeptNumber ? 2 : 1;
  }
  if ((kinds & kKeptFraction) && from._simd) {
    from._leftANumber = true;
    throw TapeMiss();
  }
  words[0] = uint64_t{'r'} << 56 | count;
  words[count - 1] = uint64_t{'r'} << 56;
  kept->_words = words;
  if (firstText != kPayload) {
    uint32_t length = 0;
    std::memcpy(&length, from._strings + lastText, sizeof length);
    const std::size_t bytes = lastText + sizeof length + length + 1 - firstText;
    const unsigned char* texts = from._strings + firstText;
    if (inStorage) {
      auto* copy = static_cast<unsigned char*>(storage->allocate(bytes, alignof(uint32_t)));
      std::memcpy(copy, texts, bytes);
      kept->_strings = copy;
    } else {
      kept->_ownStrings.assign(reinterpret_cast<const char*>(texts), bytes);
      kept->_strings = reinterpret_cast<const unsigned char*>(kept->_ownStrings.data());
    }
  }
  return kept;
}

namespace {

// Writes a document's value as the parser's handler would meet it.
template <class Handler>
void WriteValue(const boost::json::value& v, Handler& h) {
  switch (v.kind()) {
    case boost::json::kind::null:
      h.Push('n');
      return;
    case boost::json::kind::bool_:
      h.Push(v.get_bool() ? 't' : 'f');
      return;
    case boost::json::kind::int64:
      h.Number('l', static_cast<uint64_t>(v.get_int64()));
      return;
    case boost::json::kind::uint64:
      h.Number('u', v.get_uint64());
      return;
    case boost::json::kind::double_:
      h.Number('d', std::bit_cast<uint64_t>(v.get_double()));
      return;
    case boost::json::kind::string:
      h.Text(v.get_string());
      return;
    case boost::json::kind::array:
      h.Open('[');
      for (const boost::json::value& element : v.get_array()) WriteValue(element, h);
      if (!h.Close(']', v.get_array().size())) throw std::length_error("array too long for a tape");
      return;
    case boost::json::kind::object:
      h.Open('{');
      for (const auto& member : v.get_object()) {
        h.Text(member.key());
        WriteValue(member.value(), h);
      }
      if (!h.Close('}', v.get_object().size())) throw std::length_error("object too large for a tape");
      return;
  }
}

}  // namespace

std::shared_ptr<const Tape> Tape::Of(const boost::json::value& value, const boost::json::storage_ptr& storage,
                                     const std::shared_ptr<const void>& keeper) {
  auto own = std::shared_ptr<Tape>(new Tape(KeptTag{}));
  Handler h(*own);
  own->_ownWords.push_back(uint64_t{'r'} << 56);
  WriteValue(value, h);
  own->_ownWords.push_back(uint64_t{'r'} << 56);
  own->_ownWords.front() |= own->_ownWords.size();
  own->_words = own->_ownWords.data();
  own->_strings = reinterpret_cast<const unsigned char*>(own->_ownStrings.data());
  if (keeper != nullptr && storage.is_deallocate_trivial()) return Keep(own->Root(), storage, keeper);
  return own;
}

boost::json::value KeptValue::Build(const boost::json::storage_ptr& storage) const {
  return View().Build(storage);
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
    // Names are first told apart by their length and first and last bytes,
    // which settles most pairs without a comparison of the texts.
    std::string_view names[32];
    uint64_t heads[32];
    uint32_t count = 0;
    bool repeated = false;
    ForEachMember([&](std::string_view key, const TapeValue&) {
      const uint64_t head = key.empty() ? 0
                                        : uint64_t{key.size()} << 16 |
                                              uint64_t{static_cast<unsigned char>(key.front())} << 8 |
                                              static_cast<unsigned char>(key.back());
      for (uint32_t i = 0; i < count && !repeated; ++i) repeated = heads[i] == head && names[i] == key;
      names[count] = key;
      heads[count++] = head;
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

// Pushes the value and everything in it on `stack`, which makes each array
// and object from its elements as the document parser does (of two members
// sharing a name the last value stays, at the first one's place).
void PushOn(const TapeValue& v, boost::json::value_stack& stack) {
  switch (v.kind()) {
    case TapeValue::Kind::Null:
      stack.push_null();
      return;
    case TapeValue::Kind::Bool:
      stack.push_bool(v.get_bool());
      return;
    case TapeValue::Kind::Int64:
      stack.push_int64(v.get_int64());
      return;
    case TapeValue::Kind::Uint64:
      stack.push_uint64(v.get_uint64());
      return;
    case TapeValue::Kind::Double:
      stack.push_double(v.get_double());
      return;
    case TapeValue::Kind::String:
      stack.push_string(v.get_string());
      return;
    case TapeValue::Kind::Array: {
      // Counted here: the word's count stops at its field's limit.
      std::size_t n = 0;
      v.ForEachElement([&](const TapeValue& element) {
        PushOn(element, stack);
        ++n;
      });
      stack.push_array(n);
      return;
    }
    case TapeValue::Kind::Object: {
      std::size_t n = 0;
      v.ForEachMember([&](std::string_view key, const TapeValue& member) {
        stack.push_key(key);
        PushOn(member, stack);
        ++n;
      });
      stack.push_object(n);
      return;
    }
  }
}

}  // namespace

boost::json::value TapeValue::Build(const boost::json::storage_ptr& storage) const {
  // The stack's own room: on the stack for the lists and records of a
  // message, on the heap past that.
  unsigned char room[2048];
  boost::json::value_stack stack(boost::json::storage_ptr(), room, sizeof room);
  stack.reset(storage);
  PushOn(*this, stack);
  return stack.release();
}

}  // namespace platform::json
