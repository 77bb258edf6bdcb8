#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Brennic::Platform::Sdk::Orrin {

// A reply of the launcher's account-connection service; for an auth ticket,
// message carries the ticket (a secret: never logged).
//
// Reply frame: byte 0 is 0, bytes 1 and 2 a 16-bit length (low byte first),
// then UTF-8 text, possibly padded with zero bytes; at most 256 bytes.
struct IPC_Response {
  IPC_Response() = default;
  IPC_Response(std::string code, std::string message, std::string jsonBody)
      : code(std::move(code)), message(std::move(message)), jsonBody(std::move(jsonBody)) {}

  std::string code;
  std::string message;
  std::string jsonBody;

  // The reply's code, message and jsonBody by key search in its text (what
  // the reply readers use). Bytes beyond bytesRead or the buffer are ignored.
  static IPC_Response parseBruteForceBytes(const std::vector<uint8_t>& bytes, int32_t bytesRead);
  // The text after the first `"key"`'s colon, between the next two double
  // quotes; empty when any is missing (an escaped quote ends the value).
  static std::string getValueFromKey(const std::string& source, const std::string& key);
  // The reply's text (ASCII) read as the JSON of a response; a reply that is
  // not one throws.
  static IPC_Response CreateFromJSON(const std::vector<uint8_t>& bytes, int32_t bytesRead);
  // A fixed typed layout after the header: code, message and jsonBody, each a
  // 16-bit length (low byte first) and that many UTF-8 bytes. Anything else
  // throws.
  static IPC_Response FromByteArray(const std::vector<uint8_t>& bytes, int32_t bytesRead);
};

}  // namespace Brennic::Platform::Sdk::Orrin
