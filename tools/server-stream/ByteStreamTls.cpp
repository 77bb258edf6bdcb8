/*
 * Wraps the socket in TLS, leaving tcp empty, and reads decrypted bytes from it. Construction
 * sends nothing: AsyncHandshake must complete before the first TlsReadSome.
 */
#include <boost/asio/ssl/context.hpp>

#include "tools/server-stream/ByteStreamImpl.h"

namespace server_stream {

ByteStream::ByteStream(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls)
    : impl_(std::make_unique<Impl>()) {
  impl_->tls.emplace(beast::tcp_stream(std::move(socket)), tls);
}

void ByteStream::TlsReadSome(std::vector<boost::asio::mutable_buffer> buffers, IoHandler handler) {
  impl_->tls->async_read_some(buffers, std::move(handler));
}

}  // namespace server_stream
