#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <boost/asio/ssl/context.hpp>

#include "platform/net/TlsContextFwd.h"

typedef struct ssl_st SSL;

namespace platform::net {

// Settings of a client-side TLS context.
struct TlsOptions {
  // One or more PEM certificates trusted in addition to the system's trust
  // store (tests trust the certificate of a server they started). Empty: the
  // system trust store only.
  std::string extraTrustedCaPem;
};

// Client-side TLS settings shared by every secure connection of the client:
// TLS 1.2 or newer, peer certificates always verified against the trust store,
// and the server's name checked on each connection (PrepareSession). There is
// no way to turn verification off.
class TlsContext {
 public:
  // Throws std::runtime_error when the extra certificate cannot be read.
  static std::shared_ptr<TlsContext> Create(const TlsOptions& options = {});
  // The process-wide context over the system trust store, made on first use.
  static std::shared_ptr<TlsContext> Default();

  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;

  boost::asio::ssl::context& native() { return ctx_; }

  // Binds one connection to the host it is meant to reach: sets the server
  // name indication (for DNS names) and makes the handshake fail unless the
  // certificate names that host (a DNS name or an IP address). Call before
  // the handshake. Throws std::runtime_error when OpenSSL refuses the name.
  static void PrepareSession(SSL* ssl, std::string_view host);

  // The text of an OpenSSL verification failure of a finished handshake, or
  // empty when the peer was verified.
  static std::string VerifyErrorText(SSL* ssl);

 private:
  TlsContext();
  boost::asio::ssl::context ctx_;
};

}  // namespace platform::net
