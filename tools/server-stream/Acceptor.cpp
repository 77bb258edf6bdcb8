#include "tools/server-stream/Acceptor.h"

#include <utility>

#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>

namespace server_stream {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

Acceptor::Acceptor(std::uint16_t port, const TlsIdentity& tls) : acceptor_(io_), retry_(io_) {
  if (!tls.certificatePem.empty()) {
    tls_ = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    tls_->use_certificate_chain(asio::buffer(tls.certificatePem));
    tls_->use_private_key(asio::buffer(tls.privateKeyPem), asio::ssl::context::pem);
  }
  tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen();
  // Read once here: the acceptor itself is the thread's once it runs.
  port_ = acceptor_.local_endpoint().port();
}

Acceptor::~Acceptor() { Stop(); }

void Acceptor::Start(Connection onConnection) {
  onConnection_ = std::move(onConnection);
  Accept();
  thread_ = std::thread([this] { io_.run(); });
}

void Acceptor::Accept() {
  // `this` outlives every handler: Stop waits for the thread to run out of
  // work before the acceptor can go.
  acceptor_.async_accept([this](const boost::system::error_code& ec, tcp::socket socket) {
    if (stopping_ || ec == asio::error::operation_aborted) return;
    if (ec) {
      // One failed accept (a client that went away before it was taken, or
      // no descriptor left for a moment) must not end the server's
      // accepting: it tries again after a pause, so that a lasting fault
      // does not spin.
      retry_.expires_after(kAcceptRetryPause);
      retry_.async_wait([this](const boost::system::error_code& waited) {
        if (!waited && !stopping_) Accept();
      });
      return;
    }
    onConnection_(tls_ ? ByteStream(std::move(socket), *tls_) : ByteStream(std::move(socket)));
    Accept();
  });
}

void Acceptor::Stop(const std::function<void()>& closeServer) {
  if (!thread_.joinable()) return;
  // Held by reference: the thread is joined before this returns.
  asio::post(io_, [this, &closeServer] {
    stopping_ = true;
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    retry_.cancel();
    if (closeServer) closeServer();
  });
  thread_.join();
}

std::string Acceptor::Url() const {
  return std::string(tls_ ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(port_) + "/";
}

}  // namespace server_stream
