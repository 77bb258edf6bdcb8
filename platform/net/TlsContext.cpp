/*
 * Builds the OpenSSL client context that connections share and prepares each single session for
 * its host. Create sets the protocol floor, the trust store and peer verification on the context;
 * PrepareSession then adds the name check to one SSL object, before its handshake. VerifyErrorText
 * reads the verdict afterwards. Set-up failures are thrown as std::runtime_error, with OpenSSL's
 * own text where it was queried.
 */
#include "platform/net/TlsContext.h"

#include <stdexcept>

#include <boost/asio/ip/address.hpp>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace platform::net {

namespace {

// Takes the oldest queued error of this thread and empties the queue, so that a later failure is
// not explained by a leftover entry.
std::string LastOpenSslError(std::string_view what) {
  std::string text(what);
  unsigned long code = ERR_get_error();
  if (code != 0) {
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    text += ": ";
    text += buf;
  }
  ERR_clear_error();
  return text;
}

}  // namespace

TlsContext::TlsContext() : ctx_(boost::asio::ssl::context::tls_client) {}

std::shared_ptr<TlsContext> TlsContext::Create(const TlsOptions& options) {
  std::shared_ptr<TlsContext> result(new TlsContext());
  SSL_CTX* ctx = result->ctx_.native_handle();
  if (SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) != 1) {
    throw std::runtime_error(LastOpenSslError("TLS: cannot require TLS 1.2"));
  }
  SSL_CTX_set_options(ctx, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
  // Missing system paths are not fatal (a test machine may have none); the
  // handshake then fails verification, which is the safe outcome.
  SSL_CTX_set_default_verify_paths(ctx);
  ERR_clear_error();
  if (!options.extraTrustedCaPem.empty()) {
    BIO* bio = BIO_new_mem_buf(options.extraTrustedCaPem.data(),
                               static_cast<int>(options.extraTrustedCaPem.size()));
    if (bio == nullptr) throw std::runtime_error("TLS: out of memory");
    X509_STORE* store = SSL_CTX_get_cert_store(ctx);
    int added = 0;
    // Reads certificate after certificate until none can be read; reaching the end also queues an
    // error, which is cleared below. The store holds its own reference to a certificate it takes,
    // so cert is freed either way.
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
      if (X509_STORE_add_cert(store, cert) == 1) ++added;
      X509_free(cert);
    }
    BIO_free(bio);
    ERR_clear_error();
    if (added == 0) throw std::runtime_error("TLS: no certificate found in the trusted CA text");
  }
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  return result;
}

std::shared_ptr<TlsContext> TlsContext::Default() {
  // Initialised once even under concurrent first calls; if Create throws, the next call tries
  // again.
  static const std::shared_ptr<TlsContext> instance = Create();
  return instance;
}

void TlsContext::PrepareSession(SSL* ssl, std::string_view host) {
  if (ssl == nullptr) throw std::runtime_error("TLS: no session");
  std::string name(host);
  // Bracketed IPv6 literals come from URLs.
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
    // "[::1]" becomes "::1", the form that make_address can parse.
    name = name.substr(1, name.size() - 2);
  }
  if (name.empty()) throw std::runtime_error("TLS: empty host name");
  SSL_set_verify(ssl, SSL_VERIFY_PEER, nullptr);
  boost::system::error_code ec;
  boost::asio::ip::make_address(name, ec);
  X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
  // An address is matched against the certificate's IP entries and sends no server name, since
  // that extension carries DNS names only. A DNS name needs both calls below: one for the check,
  // one for the extension.
  if (!ec) {
    if (X509_VERIFY_PARAM_set1_ip_asc(param, name.c_str()) != 1) {
      throw std::runtime_error(LastOpenSslError("TLS: cannot check the address " + name));
    }
  } else {
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (SSL_set1_host(ssl, name.c_str()) != 1) {
      throw std::runtime_error(LastOpenSslError("TLS: cannot check the host name " + name));
    }
    if (SSL_set_tlsext_host_name(ssl, name.c_str()) != 1) {
      throw std::runtime_error(LastOpenSslError("TLS: cannot set the server name " + name));
    }
  }
}

std::string TlsContext::VerifyErrorText(SSL* ssl) {
  if (ssl == nullptr) return "no session";
  long result = SSL_get_verify_result(ssl);
  if (result == X509_V_OK) return {};
  return X509_verify_cert_error_string(result);
}

}  // namespace platform::net
