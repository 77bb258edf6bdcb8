#pragma once

#include <string>
#include <string_view>

namespace Brennic::Platform::Sdk::HttpUtilities {

// Takes secrets out of text meant for a log line: the credential after
// "Bearer " or "Basic ", and the values of the members password,
// refresh_token, access_token, ticket, authKey, publishKey and subscribeKey,
// as JSON members ("name": "value") or form fields (name=value). Each value
// becomes "[redacted]".
std::string Redact(std::string_view text);

}  // namespace Brennic::Platform::Sdk::HttpUtilities
