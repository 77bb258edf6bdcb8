#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

// One header line.
struct HttpField {
  std::string name;
  std::string value;
  friend bool operator==(const HttpField&, const HttpField&) = default;
};

// Header lines in the order they were added; a name may occur more than once.
// Names compare without regard to ASCII case.
class HttpHeaders {
 public:
  void Add(std::string name, std::string value);
  // Replaces every line of that name by one line (in place of the first one,
  // or at the end when there was none).
  void Set(std::string_view name, std::string value);
  void Remove(std::string_view name);
  bool Has(std::string_view name) const;
  // The value of the first line of that name.
  std::optional<std::string> Get(std::string_view name) const;
  std::vector<std::string> GetAll(std::string_view name) const;

  const std::vector<HttpField>& fields() const { return fields_; }
  std::size_t size() const { return fields_.size(); }
  bool empty() const { return fields_.empty(); }
  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }

  // "Name: value\r\n" per line, in order.
  std::string ToString() const;

  static bool NameEquals(std::string_view a, std::string_view b);

 private:
  std::vector<HttpField> fields_;
};

// Checks of what goes onto the wire, so that no text taken from elsewhere (a
// token, a session id, a server's reply) can split a request or smuggle a
// second one. Each returns empty when the text may be sent, otherwise why
// not, naming the header or cookie (never quoting a value: values can be
// secrets).
//
// A header name and a method must be tokens (RFC 9110: letters, digits and
// !#$%&'*+-.^_`|~); a header value must hold no CR, LF or NUL.
std::string HeaderProblem(std::string_view name, std::string_view value);
std::string MethodProblem(std::string_view method);
// A cookie name must be a token; its value must hold no CR, LF, NUL or ";"
// (which would start another cookie of the same header).
std::string CookieProblem(std::string_view name, std::string_view value);
// True for a non-empty RFC 9110 token.
bool IsHttpToken(std::string_view text);
// A text from outside (a header name or value) as a message may quote it: in
// double quotes, printable ASCII kept and other bytes as \xNN, at most 64
// bytes of it ("..." marks a cut).
std::string QuotedForMessage(std::string_view text);

struct HttpRequest {
  std::string method = "GET";
  // Absolute http or https URL, already escaped.
  std::string url;
  HttpHeaders headers;
  // Sent as is; a Content-Length is added for methods that carry a body.
  std::string body;
  // The whole exchange (name lookup, connect, handshake, request, reply) must
  // end within this time.
  std::chrono::milliseconds timeout{10000};
};

struct HttpResponse {
  int status = 0;
  std::string reason;
  HttpHeaders headers;
  // The body as received: a compressed body stays compressed.
  std::string body;

  bool IsSuccess() const { return status >= 200 && status <= 299; }
  // 301, 302, 303, 307, 308 with a Location header: reported, never followed.
  bool IsRedirect() const;
};

}  // namespace platform::net
