/*
 * Writes through TLS; one call may take only part of the buffers, and the handler gets the count.
 */
#include "tools/server-stream/ByteStreamImpl.h"

namespace server_stream {

void ByteStream::TlsWriteSome(std::vector<boost::asio::const_buffer> buffers, IoHandler handler) {
  impl_->tls->async_write_some(buffers, std::move(handler));
}

}  // namespace server_stream
