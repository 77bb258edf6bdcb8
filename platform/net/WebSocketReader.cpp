// Reading of WsTransport (see WebSocketTransport.h).

#include <boost/beast/core/buffers_to_string.hpp>

#include "platform/net/WebSocketStream.h"

namespace platform::net::detail {

void WsTransport::Read(std::function<void(WsRead)> done) {
  State& state = *state_;
  WsStream& ws = *state.ws;
  ws.async_read(state.buffer, [&state, &ws, done = std::move(done)](beast::error_code ec, std::size_t) {
    WsRead result;
    if (ec) {
      result.error = ec.message();
      if (ec == websocket::error::closed) {
        result.peerClosed = true;
        result.closeCode = static_cast<uint16_t>(ws.reason().code);
        result.closeReason = std::string(ws.reason().reason.data(), ws.reason().reason.size());
      }
    } else {
      result.text = ws.got_text();
      result.message = beast::buffers_to_string(state.buffer.data());
      state.buffer.consume(state.buffer.size());
    }
    done(std::move(result));
  });
}

}  // namespace platform::net::detail
