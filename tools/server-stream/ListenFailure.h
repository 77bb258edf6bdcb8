#pragma once

// The one line a local server's program prints when it cannot listen on
// 127.0.0.1: a port another program holds, a port it has no right to, or
// any other failure with the system's own words.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>

namespace server_stream {

// `chooseAnother` tells how to pick another port ("choose another with
// --port N"); port 0 is a port the system was to choose.
inline std::string ListenFailure(const std::exception& e, std::uint16_t port,
                                 std::string_view chooseAnother) {
  const std::string where =
      port == 0 ? std::string("a free port on 127.0.0.1") : "port " + std::to_string(port) + " on 127.0.0.1";
  const auto* system = dynamic_cast<const boost::system::system_error*>(&e);
  if (system && system->code() == boost::asio::error::address_in_use)
    return where + " is taken by another program; " + std::string(chooseAnother);
  if (system && system->code() == boost::asio::error::access_denied)
    return "no right to listen on " + where + "; " + std::string(chooseAnother);
  return "cannot listen on " + where + ": " + e.what();
}

}  // namespace server_stream
