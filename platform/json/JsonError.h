#pragma once

#include "engine/ErrorText.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::json {

// A document that cannot be read (or a value that cannot be written). The
// message names the member path where the fault sits, for example
// "cards[2].cost: expected number, got string"; at the document root the
// message is the detail alone.
class JsonError : public std::runtime_error {
 public:
  explicit JsonError(std::string detail);

  const char* what() const noexcept override { return message_.c_str(); }

  // Member path such as "cards[2].cost" or "counts[\"7\"]"; empty at the root.
  const std::string& Path() const { return path_; }
  // The fault without the path ("expected number, got string").
  const std::string& Detail() const { return detail_; }

  // Used while the error travels outward through nested values.
  void PrefixMember(std::string_view name);
  void PrefixIndex(std::size_t index);
  void PrefixKey(std::string_view key);

 private:
  void Rebuild();

  std::string detail_;
  std::string path_;
  std::string message_;
};

// The message of an exception as it may be shown to a player or written to
// a log, without Boost's source locations (the engine's rule).
using engine::ErrorText;

namespace detail {
// Rethrows the exception being handled, from a conversion hook: a JsonError
// as it is; an error of the JSON library (std::invalid_argument,
// std::out_of_range, std::length_error, boost::system::system_error) as a
// JsonError with ErrorText, so that it gets its member path; anything else
// unchanged.
[[noreturn]] void RethrowFromHook();

// At most 64 bytes of a text from outside, for messages; cut tells whether
// anything was dropped. UTF-8 sequences are kept whole.
std::string_view Shorten(std::string_view text, bool& cut);
// Shorten, with bytes outside valid UTF-8 written as \xNN.
std::string PathName(std::string_view text, bool& cut);
}  // namespace detail

}  // namespace platform::json
