#pragma once

#include <stdexcept>

namespace platform::codec {

// Data that cannot be decoded: not Base64, not a gzip stream, or larger than
// the caller's limit. The message says which.
class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text that is not valid Base64.
class Base64Error : public CodecError {
 public:
  using CodecError::CodecError;
};

// Bytes that are not a complete gzip stream, or that inflate past the limit.
class GzipError : public CodecError {
 public:
  using CodecError::CodecError;
};

}  // namespace platform::codec
