/*
 * Begins and ends the TLS session: the handshake in the server role, and the teardown, whose
 * ssl_stream overload comes from websocket/ssl.hpp.
 */
#include <boost/beast/websocket/ssl.hpp>

#include "tools/server-stream/ByteStreamImpl.h"

namespace server_stream {

void ByteStream::AsyncHandshake(Handler handler) {
  impl_->tls->async_handshake(boost::asio::ssl::stream_base::server, std::move(handler));
}

void ByteStream::TlsTeardown(beast::role_type role, Handler handler) {
  using beast::websocket::async_teardown;
  async_teardown(role, *impl_->tls, std::move(handler));
}

}  // namespace server_stream
