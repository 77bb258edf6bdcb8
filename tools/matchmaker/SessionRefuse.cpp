// The session member that refuses the opening request.

#include <boost/beast/http/write.hpp>

#include "tools/matchmaker/Session.h"

namespace matchmaker {

void Session::Refuse() {
  auto res = std::make_shared<http::response<http::string_body>>(http::status::unauthorized, 11);
  res->body() = "refused";
  res->prepare_payload();
  http::async_write(ws_.next_layer(), *res,
                    [self = shared_from_this(), res](beast::error_code, std::size_t) { self->End(); });
}

}  // namespace matchmaker
