#pragma once

// The byte stream under a local server's HTTP and WebSocket layers: an
// accepted TCP connection, plain or with TLS. Its operations take one buffer
// sequence type and one type-erased completion handler, so the socket and TLS
// operations are compiled once (ByteStream*.cpp) instead of once for every
// composed operation and buffer sequence of the layers above. The buffers are
// handed down as they came, so what goes over the connection is the same.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/system/error_code.hpp>

namespace boost::asio::ssl {
class context;
}

namespace server_stream {

// A completion handler of any type, called once. It has no executor or
// allocator of its own (as the servers' handlers have none), so the operation
// it is handed to completes on the stream's executor.
template <class... Args>
class AnyHandler {
 public:
  template <class H>
  AnyHandler(H&& handler) : held_(std::make_unique<Held<std::decay_t<H>>>(std::forward<H>(handler))) {}

  void operator()(Args... args) {
    std::unique_ptr<Base> held = std::move(held_);
    held->Call(std::move(args)...);
  }

 private:
  struct Base {
    virtual ~Base() = default;
    virtual void Call(Args... args) = 0;
  };
  template <class H>
  struct Held : Base {
    explicit Held(H&& h) : handler(std::move(h)) {}
    explicit Held(const H& h) : handler(h) {}
    void Call(Args... args) override { std::move(handler)(std::move(args)...); }
    H handler;
  };
  std::unique_ptr<Base> held_;
};

class ByteStream {
 public:
  using executor_type = boost::asio::any_io_executor;
  using IoHandler = AnyHandler<boost::system::error_code, std::size_t>;
  using Handler = AnyHandler<boost::system::error_code>;

  // A plain connection.
  explicit ByteStream(boost::asio::ip::tcp::socket socket);
  // TLS as the server, with this context (which must outlive the stream).
  ByteStream(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls);
  ByteStream(ByteStream&&) noexcept;
  ByteStream& operator=(ByteStream&&) noexcept;
  ~ByteStream();

  executor_type get_executor() noexcept;
  bool Tls() const;
  boost::asio::ip::tcp::socket& socket();

  template <class MutableBufferSequence, class ReadHandler>
  auto async_read_some(const MutableBufferSequence& buffers, ReadHandler&& handler) {
    return boost::asio::async_initiate<ReadHandler, void(boost::system::error_code, std::size_t)>(
        [this](auto h, std::vector<boost::asio::mutable_buffer> b) {
          ReadSome(std::move(b), IoHandler(std::move(h)));
        },
        handler,
        std::vector<boost::asio::mutable_buffer>(boost::asio::buffer_sequence_begin(buffers),
                                                 boost::asio::buffer_sequence_end(buffers)));
  }

  template <class ConstBufferSequence, class WriteHandler>
  auto async_write_some(const ConstBufferSequence& buffers, WriteHandler&& handler) {
    return boost::asio::async_initiate<WriteHandler, void(boost::system::error_code, std::size_t)>(
        [this](auto h, std::vector<boost::asio::const_buffer> b) {
          WriteSome(std::move(b), IoHandler(std::move(h)));
        },
        handler,
        std::vector<boost::asio::const_buffer>(boost::asio::buffer_sequence_begin(buffers),
                                               boost::asio::buffer_sequence_end(buffers)));
  }

  // The server's side of the TLS handshake (a TLS stream only).
  void AsyncHandshake(Handler handler);

  // What the WebSocket layer calls to end the connection: the TLS shutdown
  // (with TLS), then the socket's teardown.
  template <class TeardownHandler>
  friend void async_teardown(boost::beast::role_type role, ByteStream& stream, TeardownHandler&& handler) {
    stream.Teardown(role, Handler(std::forward<TeardownHandler>(handler)));
  }
  friend void beast_close_socket(ByteStream& stream) { stream.Close(); }

 private:
  struct Impl;

  void ReadSome(std::vector<boost::asio::mutable_buffer> buffers, IoHandler handler);
  void WriteSome(std::vector<boost::asio::const_buffer> buffers, IoHandler handler);
  void Teardown(boost::beast::role_type role, Handler handler);
  void Close();
  // The same over TLS (ByteStreamTls*.cpp).
  void TlsReadSome(std::vector<boost::asio::mutable_buffer> buffers, IoHandler handler);
  void TlsWriteSome(std::vector<boost::asio::const_buffer> buffers, IoHandler handler);
  void TlsTeardown(boost::beast::role_type role, Handler handler);

  std::unique_ptr<Impl> impl_;
};

}  // namespace server_stream
