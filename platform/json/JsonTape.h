#pragma once

// A JSON text parsed into a flat list of words instead of a document: no
// node is allocated, and a reader walks the words in place. Readers that
// fill typed records straight from it (JsonTapeRead.h) skip building a
// document and copying out of it.
//
// The words are laid out as simdjson's DOM parser writes them, so that a
// text simdjson parsed is read in simdjson's own buffers, with no copy; the
// document parser's tokens are written in the same layout. A word holds its
// kind in the top byte: 'n' null, 't' true, 'f' false; 'l', 'u', 'd' a
// 64-bit integer, an unsigned one past the signed range, a double, its
// value in the next word; '"' a text, at the low 56 bits' offset in the
// texts (a 32-bit length, the bytes, a zero); '{' and '[' open an object or
// array: the low 32 bits are the index after its closing word ('}', ']'),
// bits 32-55 the count of members or elements (saturated at 0xFFFFFF). An
// object's member names are text words before each value. Word 0 is the
// root's own word, the document's value starts at word 1.
//
// The text is checked by the same parser that builds documents, with the
// same options, or by simdjson within bounds that the document parser
// accepts too, so a text is accepted here only when Parse accepts it;
// what Parse reports for a refused text is not repeated here: a caller that
// needs the error parses the text again into a document.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/fwd.hpp>
#include <boost/json/storage_ptr.hpp>

#include "platform/json/JsonOptions.h"

namespace platform::json {

class Tape;

// Thrown by a tape reader for what it leaves to the document reader: a
// value of an unexpected kind, a member named twice, a setting it does not
// follow. The caller reads the text again through a document, which gives
// the result or the error that the document reader gives.
class TapeMiss : public std::exception {
 public:
  const char* what() const noexcept override { return "left to the document reader"; }
};

// One value of a tape: a position in it. Cheap to copy; valid while the tape
// holds the text it was parsed from.
class TapeValue {
 public:
  enum class Kind : uint8_t { Null, Bool, Int64, Uint64, Double, String, Object, Array };

  TapeValue(const Tape& tape, uint32_t index) : _tape(&tape), _index(index) {}
  // The tape and the value's word in it.
  const Tape& Of() const { return *_tape; }
  uint32_t Position() const { return _index; }

  Kind kind() const;
  bool is_null() const { return kind() == Kind::Null; }
  bool is_object() const { return kind() == Kind::Object; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_string() const { return kind() == Kind::String; }

  bool get_bool() const;
  int64_t get_int64() const;
  uint64_t get_uint64() const;
  double get_double() const;
  std::string_view get_string() const;
  // Members of an object, elements of an array.
  uint32_t size() const;

  // Calls f(std::string_view name, TapeValue value) for each member of an
  // object, in the text's order (a name given twice comes twice).
  template <class F>
  void ForEachMember(F&& f) const;
  // Calls f(TapeValue element) for each element of an array.
  template <class F>
  void ForEachElement(F&& f) const;

  // The value of the last member of that name (as a document keeps it), or
  // false.
  bool FindLast(std::string_view name, TapeValue& found) const;
  // Whether two members of an object share a name.
  bool HasRepeatedNames() const;

  // The value as a document made in `storage`, exactly as parsing its text
  // would make it (of two members sharing a name, the last value stays, at
  // the first one's place).
  boost::json::value Build(const boost::json::storage_ptr& storage) const;

 private:
  friend class Tape;
  const Tape* _tape;
  uint32_t _index;
};

class Tape {
 public:
  Tape();
  ~Tape();
  Tape(const Tape&) = delete;
  Tape& operator=(const Tape&) = delete;

  // Parses `text` with the document parser's tokens in place of what the
  // tape held. False for a text that Parse refuses within the same limits.
  bool Parse(std::string_view text, const Limits& limits);
  // The same with simdjson's parser (several times faster): false for a text
  // simdjson refuses or nests near the depth limit, which the caller then
  // gives to Parse. Never true for a text Parse refuses; when true, the tape
  // holds what Parse would give, except for numbers with a fraction or an
  // exponent, which the two parsers may round apart: reading one
  // (get_double, Build) throws TapeMiss and marks the tape (LeftANumber),
  // and the caller reads the text again through Parse.
  bool ParseFast(std::string_view text, const Limits& limits);
  // The document's value; only after a successful parse. The tape's texts
  // are valid until its next parse.
  TapeValue Root() const { return TapeValue(*this, 1); }
  // Whether a reader of the last ParseFast met a number it left to Parse.
  bool LeftANumber() const { return _leftANumber; }

  // The thread's tape, or null while it is in use further up the stack;
  // Give hands it back.
  static Tape* Take();
  void Give();

  // A tape of its own holding one value of another (its words and texts
  // copied), which stays valid past that tape's next parse; the value is the
  // new tape's root. A fraction in simdjson's words is not copied: it throws
  // TapeMiss and marks the tape it came from (LeftANumber), as reading it
  // would. Given a storage that frees nothing piece by piece and what keeps
  // it alive (a reader's uncounted storage and keeper), the copy is made in
  // it and its holders share the keeper; otherwise it is on the heap.
  static std::shared_ptr<const Tape> Keep(const TapeValue& value,
                                          const boost::json::storage_ptr& storage = {},
                                          const std::shared_ptr<const void>& keeper = {});
  // A tape of its own holding a document's value, written as Parse would
  // write its text (numbers keep their kind and exact value), made where
  // Keep makes its copies.
  static std::shared_ptr<const Tape> Of(const boost::json::value& value,
                                        const boost::json::storage_ptr& storage = {},
                                        const std::shared_ptr<const void>& keeper = {});

 private:
  friend class TapeValue;
  struct KeptTag {};
  explicit Tape(KeptTag) {}
  struct Handler;
  // simdjson's parser and its padded copy of the text (JsonTapeFast.cpp).
  struct Fast;
  struct FastDelete {
    void operator()(Fast* fast) const;
  };

  static constexpr uint64_t kPayload = (uint64_t{1} << 56) - 1;
  static constexpr uint32_t kCountMask = 0xFFFFFF;
  static char Type(uint64_t word) { return static_cast<char>(word >> 56); }
  // The index after the value at `at` and everything in it.
  uint32_t Next(uint32_t at) const {
    const uint64_t w = _words[at];
    switch (Type(w)) {
      case '{':
      case '[':
        return static_cast<uint32_t>(w);
      case 'l':
      case 'u':
      case 'd':
        return at + 2;
      default:
        return at + 1;
    }
  }
  std::string_view Text(uint32_t at) const {
    const unsigned char* s = _strings + (_words[at] & kPayload);
    uint32_t length = 0;
    std::memcpy(&length, s, sizeof length);
    return std::string_view(reinterpret_cast<const char*>(s + sizeof length), length);
  }
  // Throws TapeMiss for a fraction read from simdjson's words.
  double Double(uint32_t at) const;

  // The words and texts read: simdjson's, or the tape's own below.
  const uint64_t* _words = nullptr;
  const unsigned char* _strings = nullptr;
  bool _simd = false;  // the words are simdjson's
  mutable bool _leftANumber = false;
  std::vector<uint64_t> _ownWords;
  std::string _ownStrings;
  std::vector<uint32_t> _open;
  std::unique_ptr<Fast, FastDelete> _fast;
  bool _inUse = false;
};

// A value kept past the parse it came from: a kept tape (Tape::Keep,
// Tape::Of), perhaps shared with values kept beside it, and the value's
// place in it. Copies share the tape. Empty: no value.
class KeptValue {
 public:
  KeptValue() = default;
  KeptValue(std::shared_ptr<const Tape> tape, uint32_t position)
      : _tape(std::move(tape)), _position(position) {}
  // A document's value, kept in a tape of its own on the heap.
  static KeptValue Of(const boost::json::value& value) { return KeptValue(Tape::Of(value), 1); }

  explicit operator bool() const { return _tape != nullptr; }
  // Only for a value that is there.
  TapeValue View() const { return TapeValue(*_tape, _position); }
  // A document of the value, in `storage` (the heap by default).
  boost::json::value Build(const boost::json::storage_ptr& storage = {}) const;
  // The same value: the same place in the same kept tape.
  friend bool operator==(const KeptValue& a, const KeptValue& b) {
    return a._tape == b._tape && a._position == b._position;
  }

 private:
  std::shared_ptr<const Tape> _tape;
  uint32_t _position = 0;
};

namespace detail {
constexpr std::array<TapeValue::Kind, 256> TapeKinds() {
  std::array<TapeValue::Kind, 256> kinds{};
  kinds['n'] = TapeValue::Kind::Null;
  kinds['t'] = TapeValue::Kind::Bool;
  kinds['f'] = TapeValue::Kind::Bool;
  kinds['l'] = TapeValue::Kind::Int64;
  kinds['u'] = TapeValue::Kind::Uint64;
  kinds['d'] = TapeValue::Kind::Double;
  kinds['"'] = TapeValue::Kind::String;
  kinds['{'] = TapeValue::Kind::Object;
  kinds['['] = TapeValue::Kind::Array;
  return kinds;
}
inline constexpr std::array<TapeValue::Kind, 256> kTapeKinds = TapeKinds();
}  // namespace detail

inline TapeValue::Kind TapeValue::kind() const {
  return detail::kTapeKinds[static_cast<unsigned char>(_tape->_words[_index] >> 56)];
}
inline bool TapeValue::get_bool() const { return Tape::Type(_tape->_words[_index]) == 't'; }
inline int64_t TapeValue::get_int64() const { return static_cast<int64_t>(_tape->_words[_index + 1]); }
inline uint64_t TapeValue::get_uint64() const { return _tape->_words[_index + 1]; }
inline double TapeValue::get_double() const { return _tape->Double(_index); }
inline std::string_view TapeValue::get_string() const { return _tape->Text(_index); }
inline uint32_t TapeValue::size() const {
  return static_cast<uint32_t>(_tape->_words[_index] >> 32) & Tape::kCountMask;
}

template <class F>
void TapeValue::ForEachMember(F&& f) const {
  // Up to the closing word, which the count could not tell past its limit.
  const uint32_t end = static_cast<uint32_t>(_tape->_words[_index]) - 1;
  uint32_t at = _index + 1;
  while (at < end) {
    const TapeValue value(*_tape, at + 1);
    f(_tape->Text(at), value);
    at = _tape->Next(at + 1);
  }
}

template <class F>
void TapeValue::ForEachElement(F&& f) const {
  const uint32_t end = static_cast<uint32_t>(_tape->_words[_index]) - 1;
  uint32_t at = _index + 1;
  while (at < end) {
    const TapeValue element(*_tape, at);
    f(element);
    at = _tape->Next(at);
  }
}

}  // namespace platform::json
