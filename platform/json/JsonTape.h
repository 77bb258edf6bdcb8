#pragma once

// A JSON text parsed into a flat list of tokens instead of a document: no
// node is allocated, and a reader walks the tokens in place. Readers that
// fill typed records straight from it (JsonTapeRead.h) skip building a
// document and copying out of it.
//
// The text is checked by the same parser that builds documents, with the
// same options, so a text is accepted here exactly when Parse accepts it;
// what Parse reports for a refused text is not repeated here: a caller that
// needs the error parses the text again into a document.

#include <cstddef>
#include <cstdint>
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

  // Parses `text` in place of what the tape held. False for a text that
  // Parse would refuse within the same limits. The tape's texts point into
  // `text`, which must outlive the tape's use.
  bool Parse(std::string_view text, const Limits& limits);
  // The same with simdjson's parser (several times faster), for the texts it
  // reads exactly as Parse does: false for a text simdjson refuses and for
  // one it could read otherwise (a number with a fraction or an exponent, an
  // integer past 64 bits, nesting near the depth limit), which the caller
  // then gives to Parse. Never true for a text Parse refuses; when true, the
  // tape holds what Parse would give. The tape's texts point into the tape's
  // own buffers, valid until its next parse.
  bool ParseFast(std::string_view text, const Limits& limits);
  // The document's value; only after a successful Parse.
  TapeValue Root() const { return TapeValue(*this, 0); }

  // The thread's tape, or null while it is in use further up the stack;
  // Give hands it back.
  static Tape* Take();
  void Give();

 private:
  friend class TapeValue;
  struct Token {
    TapeValue::Kind kind;
    // A text's length in bytes; the members or elements of a container.
    uint32_t size;
    // The index after the value and everything in it.
    uint32_t next;
    union {
      bool boolean;
      int64_t int64;
      uint64_t uint64;
      double number;
      const char* text;  // in the parsed text, or in _chars for one with escapes
    };
  };
  // An object's member names are tokens of kind String before each value.
  struct Handler;
  // simdjson's parser and its padded copy of the text (JsonTapeFast.cpp).
  struct Fast;
  struct FastDelete {
    void operator()(Fast* fast) const;
  };

  std::vector<Token> _tokens;
  std::string _chars;
  std::vector<uint32_t> _open;
  std::unique_ptr<Fast, FastDelete> _fast;
  bool _inUse = false;
};

inline TapeValue::Kind TapeValue::kind() const { return _tape->_tokens[_index].kind; }
inline bool TapeValue::get_bool() const { return _tape->_tokens[_index].boolean; }
inline int64_t TapeValue::get_int64() const { return _tape->_tokens[_index].int64; }
inline uint64_t TapeValue::get_uint64() const { return _tape->_tokens[_index].uint64; }
inline double TapeValue::get_double() const { return _tape->_tokens[_index].number; }
inline std::string_view TapeValue::get_string() const {
  const Tape::Token& t = _tape->_tokens[_index];
  return std::string_view(t.text, t.size);
}
inline uint32_t TapeValue::size() const { return _tape->_tokens[_index].size; }

template <class F>
void TapeValue::ForEachMember(F&& f) const {
  const uint32_t n = size();
  uint32_t at = _index + 1;
  for (uint32_t i = 0; i < n; ++i) {
    const TapeValue name(*_tape, at);
    const TapeValue value(*_tape, at + 1);
    f(name.get_string(), value);
    at = _tape->_tokens[at + 1].next;
  }
}

template <class F>
void TapeValue::ForEachElement(F&& f) const {
  const uint32_t n = size();
  uint32_t at = _index + 1;
  for (uint32_t i = 0; i < n; ++i) {
    const TapeValue element(*_tape, at);
    f(element);
    at = _tape->_tokens[at].next;
  }
}

}  // namespace platform::json
