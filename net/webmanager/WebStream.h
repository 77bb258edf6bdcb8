#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Tolvar::WebManager {

// A readable byte stream: the body of a reply as the handlers and the reader
// of a web call see it. A handler may replace the stream that later handlers
// see (an inflating stream over the raw body, a buffer read again).
class WebStream {
 public:
  virtual ~WebStream() = default;
  // Reads up to size bytes; 0 at the end. May throw on corrupt data.
  virtual std::size_t Read(char* out, std::size_t size) = 0;
};

using WebStreamPtr = std::shared_ptr<WebStream>;

// A stream over bytes held in memory, from the start.
class MemoryStream final : public WebStream {
 public:
  explicit MemoryStream(std::string bytes) : _bytes(std::move(bytes)) {}
  std::size_t Read(char* out, std::size_t size) override;

 private:
  std::string _bytes;
  std::size_t _pos = 0;
};

// Inflates a gzip stream. Refuses (throws std::runtime_error) corrupt data
// and output beyond maxBytes.
class GZipStream final : public WebStream {
 public:
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{64} << 20;
  explicit GZipStream(WebStreamPtr source, std::size_t maxBytes = kDefaultMaxBytes);
  ~GZipStream() override;
  GZipStream(const GZipStream&) = delete;
  GZipStream& operator=(const GZipStream&) = delete;
  std::size_t Read(char* out, std::size_t size) override;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

struct StreamUtils {
  static constexpr std::size_t kBufferSize = 16384;
  // Copies with one 16384-byte buffer until a read returns 0.
  static void CopyStream(WebStream& input, std::string& output);
  static std::string ReadAll(WebStream& input);
};

}  // namespace Tolvar::WebManager
