#pragma once

// What a ByteStream holds: a TCP stream, or TLS over one.

#include <optional>

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include "tools/server-stream/ByteStream.h"

namespace server_stream {

namespace beast = boost::beast;

struct ByteStream::Impl {
  std::optional<beast::tcp_stream> tcp;
  std::optional<beast::ssl_stream<beast::tcp_stream>> tls;
};

}  // namespace server_stream
