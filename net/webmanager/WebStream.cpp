/*
 * Serves bytes through a pull interface in which 0 means the end, so streams can be stacked and
 * drained by one copy loop. The gzip stream pulls compressed blocks from its source only when its
 * input buffer is empty, and throws instead of reporting an end when the data is bad.
 */
#include "net/webmanager/WebStream.h"

#include <cstring>
#include <stdexcept>

#include <zlib.h>

namespace Tolvar::WebManager {

std::size_t MemoryStream::Read(char* out, std::size_t size) {
  std::size_t n = std::min(size, _bytes.size() - _pos);
  std::memcpy(out, _bytes.data() + _pos, n);
  _pos += n;
  return n;
}

struct GZipStream::State {
  WebStreamPtr source;
  std::size_t maxBytes = 0;
  std::size_t produced = 0;
  z_stream zs{};
  char input[StreamUtils::kBufferSize];
  bool sourceDone = false;
  bool ended = false;
};

GZipStream::GZipStream(WebStreamPtr source, std::size_t maxBytes) : _state(std::make_unique<State>()) {
  _state->source = std::move(source);
  _state->maxBytes = maxBytes;
  // 15 is zlib's largest window; adding 16 makes it accept a gzip header only.
  if (inflateInit2(&_state->zs, 15 + 16) != Z_OK) throw std::runtime_error("gzip: cannot start inflating");
}

GZipStream::~GZipStream() { inflateEnd(&_state->zs); }

std::size_t GZipStream::Read(char* out, std::size_t size) {
  State& s = *_state;
  if (s.ended || size == 0) return 0;
  s.zs.next_out = reinterpret_cast<Bytef*>(out);
  s.zs.avail_out = static_cast<uInt>(size);
  // Loops until at least one byte comes out, because inflate can use up input, such as the header,
  // without output, and returning 0 would look like the end.
  while (s.zs.avail_out == size) {
    if (s.zs.avail_in == 0 && !s.sourceDone) {
      std::size_t n = s.source->Read(s.input, sizeof s.input);
      if (n == 0) s.sourceDone = true;
      s.zs.next_in = reinterpret_cast<Bytef*>(s.input);
      s.zs.avail_in = static_cast<uInt>(n);
    }
    int rc = inflate(&s.zs, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) {
      s.ended = true;
      break;
    }
    // Z_BUF_ERROR only means that no progress was possible; it is final once the source has
    // nothing more to give.
    if (rc == Z_BUF_ERROR && s.sourceDone && s.zs.avail_in == 0) {
      throw std::runtime_error("gzip: the compressed body is truncated");
    }
    if (rc != Z_OK && rc != Z_BUF_ERROR) throw std::runtime_error("gzip: the compressed body is corrupt");
  }
  std::size_t produced = size - s.zs.avail_out;
  s.produced += produced;
  if (s.produced > s.maxBytes) throw std::runtime_error("gzip: the inflated body exceeds the size limit");
  return produced;
}

void StreamUtils::CopyStream(WebStream& input, std::string& output) {
  char buffer[kBufferSize];
  for (;;) {
    std::size_t n = input.Read(buffer, sizeof buffer);
    if (n == 0) return;
    output.append(buffer, n);
  }
}

std::string StreamUtils::ReadAll(WebStream& input) {
  std::string out;
  CopyStream(input, out);
  return out;
}

}  // namespace Tolvar::WebManager
