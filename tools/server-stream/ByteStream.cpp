/*
 * Runs each stream operation on whichever of Impl's two optionals is set: tcp directly here, tls
 * through the Tls methods. The constructors set exactly one of them, and each call tests tls to
 * choose its way.
 */
#include "tools/server-stream/ByteStream.h"

#include <boost/beast/websocket/teardown.hpp>

#include "tools/server-stream/ByteStreamImpl.h"

namespace server_stream {

ByteStream::ByteStream(boost::asio::ip::tcp::socket socket) : impl_(std::make_unique<Impl>()) {
  impl_->tcp.emplace(std::move(socket));
}

// Defaulted here, where Impl is complete, since unique_ptr needs that to delete it. A moved-from
// stream holds no Impl, so it may only be assigned to or destroyed.
ByteStream::ByteStream(ByteStream&&) noexcept = default;
ByteStream& ByteStream::operator=(ByteStream&&) noexcept = default;
ByteStream::~ByteStream() = default;

ByteStream::executor_type ByteStream::get_executor() noexcept {
  return impl_->tls ? impl_->tls->get_executor() : impl_->tcp->get_executor();
}

bool ByteStream::Tls() const { return impl_->tls.has_value(); }

boost::asio::ip::tcp::socket& ByteStream::socket() {
  return impl_->tls ? beast::get_lowest_layer(*impl_->tls).socket() : impl_->tcp->socket();
}

void ByteStream::ReadSome(std::vector<boost::asio::mutable_buffer> buffers, IoHandler handler) {
  if (impl_->tls) return TlsReadSome(std::move(buffers), std::move(handler));
  impl_->tcp->async_read_some(buffers, std::move(handler));
}

void ByteStream::WriteSome(std::vector<boost::asio::const_buffer> buffers, IoHandler handler) {
  if (impl_->tls) return TlsWriteSome(std::move(buffers), std::move(handler));
  impl_->tcp->async_write_some(buffers, std::move(handler));
}

void ByteStream::Teardown(beast::role_type role, Handler handler) {
  if (impl_->tls) return TlsTeardown(role, std::move(handler));
  using beast::websocket::async_teardown;
  async_teardown(role, *impl_->tcp, std::move(handler));
}

void ByteStream::Close() {
  // With TLS this closes the TCP socket underneath at once, with no TLS shutdown; Teardown is the
  // way that performs one.
  beast::close_socket(impl_->tls ? beast::get_lowest_layer(*impl_->tls) : *impl_->tcp);
}

}  // namespace server_stream
