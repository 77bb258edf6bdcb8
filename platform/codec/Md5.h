#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::codec {

// MD5 digest, fed in blocks. Used only to check that a file is the one a
// manifest names (not for security: MD5 is forgeable by whoever writes the
// manifest, who is trusted to write it anyway).
//
//   Md5 md5;
//   md5.Update(block1);
//   md5.Update(block2);
//   std::array<uint8_t, 16> digest = md5.Final();
class Md5 {
 public:
  using Digest = std::array<uint8_t, 16>;

  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  void Update(std::span<const uint8_t> bytes);
  void Update(std::string_view bytes);
  // The digest of everything fed so far; the object then starts afresh.
  Digest Final();

  static Digest Of(std::string_view bytes);
  // The digest of a whole regular file, read in blocks; no value (and the
  // reason) when it cannot be read or the path holds no regular file (a FIFO
  // or a device there is never waited on).
  static std::optional<Digest> OfFile(const std::string& path, std::string* error = nullptr);
  // 32 lower-case hex digits.
  static std::string ToHex(const Digest& digest);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform::codec
