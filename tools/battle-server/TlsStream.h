#pragma once

// The stream type of a TLS connection.

#include <boost/asio/ssl/context.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "tools/battle-server/Session.h"

namespace battle_server {

using TlsWs = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

}  // namespace battle_server
