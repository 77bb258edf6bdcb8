#pragma once

#include <optional>

#include "platform/net/HttpMessage.h"

namespace platform::net {

// The request that follows a redirect reply, for a client that follows
// redirects itself (HttpClient only reports them). The rules:
// - The Location is resolved against the URL that was asked; its fragment is
//   dropped. A reply that is no redirect, or whose Location cannot be read,
//   gives nothing: that reply is the answer.
// - 303 becomes GET (HEAD stays HEAD); 301 and 302 of a POST become GET; both
//   drop the body and "Content-Type". 307 and 308 keep method and body.
// - Leaving the origin (scheme, host or port) drops "Authorization".
// - Refused, as HttpError with HttpFailure::RedirectRefused: a redirect from
//   https to anything else, and one that would send a body to another origin
//   (a token request's body holds refresh tokens, passwords or tickets).
//   A client reports such a refusal as the call's failure and does not retry.
std::optional<HttpRequest> FollowRedirect(const HttpRequest& sent, const HttpResponse& reply);

}  // namespace platform::net
