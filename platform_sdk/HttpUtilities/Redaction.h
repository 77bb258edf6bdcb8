#pragma once

#include <string>
#include <string_view>

namespace Brennic::Platform::Sdk::HttpUtilities {

// Takes secrets out of text meant for a log line: the credential after
// "Bearer " or "Basic ", and the values of the members password,
// refresh_token, access_token, ticket, authKey, publishKey and subscribeKey,
// as JSON members ("name": "value") or form fields (name=value). Names match
// without regard to case. Each value becomes "[redacted]"; a JSON value whose
// closing quote is missing (a cut line) is redacted to the end of the text.
//
// The text comes from outside (reply bodies), so the work is one linear scan
// per rule with no backtracking and no recursion: a value of any length costs
// time in proportion to it and no stack.
std::string Redact(std::string_view text);

}  // namespace Brennic::Platform::Sdk::HttpUtilities
