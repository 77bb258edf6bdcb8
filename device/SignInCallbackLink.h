#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane {

// The sign-in callback link that the publisher's web login sends the browser
// to, and so the app: "skariths://auth?code=<code>".
//
//   SignInCallbackLink link = SignInCallbackLink::Parse("skariths://auth?code=a%2Bb");
//   link.accepted  // true;  link.code == "a+b"
//
// A link is ours only when, read as a URI, it has the app's scheme and the
// host "auth" (both ignoring case), no user, port or path beyond "/", no
// query parameter twice, and is valid UTF-8 of at most kMaxBytes. The code is
// the percent-decoded value of the one "code" parameter, never what follows
// it; a link of ours without a code (or with an empty one) is accepted with
// no code. Anything else is refused with the reason, which never quotes the
// link (it may carry a code).
struct SignInCallbackLink {
  static constexpr std::string_view kScheme = "skariths";
  static constexpr std::string_view kHost = "auth";
  // Longer links are refused before they are parsed; a real callback link is
  // a few hundred bytes.
  static constexpr std::size_t kMaxBytes = 4096;

  bool accepted = false;
  std::optional<std::string> code;  // accepted links only; absent when the link carries none
  std::string reason;               // refused links only: why, without the link's text

  [[nodiscard]] static SignInCallbackLink Parse(std::string_view link);
};

}  // namespace Corvane
