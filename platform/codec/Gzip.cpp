#include "platform/codec/Gzip.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <string>

#include <zlib.h>

namespace platform::codec {
namespace {

constexpr std::size_t kChunk = 4096;
constexpr int kGzipWindowBits = 15 + 16;  // 32 KiB window, gzip wrapper

}  // namespace

std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> bytes) {
  // Window and hash sized to the input: a window larger than the data finds
  // no more matches, and setting up the full-size tables costs most of the
  // time of a short text (a deck code's body: from ~90 to ~9 us). Any
  // inflater reads a stream made with a smaller window.
  const int windowBits = std::clamp(static_cast<int>(std::bit_width(bytes.size())), 9, 15);
  const int memLevel = std::clamp(windowBits - 7, 1, 8);
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits + 16, memLevel, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw GzipError("gzip compressor could not start");
  }
  std::vector<std::uint8_t> out;
  std::size_t offset = 0;
  std::uint8_t buffer[kChunk];
  int rc = Z_OK;
  do {
    const std::size_t take = std::min(kChunk, bytes.size() - offset);
    z.next_in = const_cast<Bytef*>(bytes.data() + offset);
    z.avail_in = static_cast<uInt>(take);
    offset += take;
    const int flush = offset == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = buffer;
      z.avail_out = kChunk;
      rc = deflate(&z, flush);
      out.insert(out.end(), buffer, buffer + (kChunk - z.avail_out));
    } while (z.avail_out == 0);
  } while (rc != Z_STREAM_END);
  deflateEnd(&z);
  return out;
}

std::vector<std::uint8_t> GzipCompress(std::string_view bytes) {
  return GzipCompress(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> GzipDecompress(std::span<const std::uint8_t> bytes, std::size_t maxOutput) {
  if (bytes.empty()) throw GzipError("not a gzip stream: no data");
  if (bytes.size() > std::numeric_limits<uInt>::max())
    throw GzipError("gzip data too large to read in one piece");
  z_stream z{};
  if (inflateInit2(&z, kGzipWindowBits) != Z_OK) throw GzipError("gzip decompressor could not start");
  struct End {
    z_stream* z;
    ~End() { inflateEnd(z); }
  } end{&z};
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  std::vector<std::uint8_t> out;
  std::uint8_t buffer[kChunk];
  for (;;) {
    z.next_out = buffer;
    z.avail_out = kChunk;
    const int rc = inflate(&z, Z_NO_FLUSH);
    const std::size_t produced = kChunk - z.avail_out;
    if (out.size() + produced > maxOutput) {
      throw GzipError("gzip data inflates past the limit of " + std::to_string(maxOutput) + " bytes");
    }
    out.insert(out.end(), buffer, buffer + produced);
    if (rc == Z_STREAM_END) {
      if (z.avail_in == 0) return out;
      // Another member follows.
      if (inflateReset(&z) != Z_OK) throw GzipError("gzip decompressor could not restart");
      continue;
    }
    if (rc == Z_BUF_ERROR && z.avail_in == 0 && produced == 0) throw GzipError("gzip stream ends early");
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      throw GzipError(std::string("not a gzip stream: ") + (z.msg ? z.msg : "corrupt data"));
    }
  }
}

}  // namespace platform::codec
