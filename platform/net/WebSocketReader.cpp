// Reading of WsTransport (see WebSocketTransport.h).

#include <boost/beast/core/buffers_to_string.hpp>

#include "platform/net/WebSocketStream.h"

namespace platform::net::detail {
namespace {

// The most one read takes from the stream: what a too-long message costs in
// memory at a time while it is skipped.
constexpr std::size_t kReadPart = 64 * 1024;

// Reads the current message a part at a time until it is done. Past the
// limit the parts read so far are let go and the rest is read and dropped.
void ReadPart(WsTransport::State& state, std::function<void(WsRead)> done) {
  WsStream& ws = *state.ws;
  ws.async_read_some(state.buffer, kReadPart,
                     [&state, &ws, done = std::move(done)](beast::error_code ec, std::size_t) mutable {
                       WsRead result;
                       if (ec) {
                         state.skipping = false;
                         state.buffer.consume(state.buffer.size());
                         result.error = ec.message();
                         if (ec == websocket::error::closed) TakePeerClose(ws, result);
                         return done(std::move(result));
                       }
                       if (state.maxMessageBytes != 0 && state.buffer.size() > state.maxMessageBytes) {
                         state.skipping = true;
                       }
                       if (state.skipping) state.buffer.consume(state.buffer.size());
                       if (!ws.is_message_done()) return ReadPart(state, std::move(done));
                       result.text = ws.got_text();
                       if (state.skipping) {
                         result.tooLong = true;
                         state.skipping = false;
                       } else {
                         result.message = beast::buffers_to_string(state.buffer.data());
                         state.buffer.consume(state.buffer.size());
                       }
                       done(std::move(result));
                     });
}

}  // namespace

void WsTransport::Read(std::function<void(WsRead)> done) { ReadPart(*state_, std::move(done)); }

}  // namespace platform::net::detail
