#include "device/SignInCallbackLink.h"

#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

#include "engine/Utf8.h"

namespace Corvane {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

SignInCallbackLink Refuse(std::string reason) {
  SignInCallbackLink link;
  link.reason = std::move(reason);
  return link;
}

}  // namespace

SignInCallbackLink SignInCallbackLink::Parse(std::string_view text) {
  if (text.size() > kMaxBytes) return Refuse("longer than " + std::to_string(kMaxBytes) + " bytes");
  if (!engine::utf8::IsValid(text)) return Refuse("not valid UTF-8");
  auto parsed = boost::urls::parse_uri(text);
  if (!parsed) return Refuse("not a URI");
  const boost::urls::url_view uri = *parsed;
  if (!EqualsIgnoringCase(uri.scheme(), kScheme)) return Refuse("another scheme");
  if (!uri.has_authority() || !EqualsIgnoringCase(uri.encoded_host(), kHost)) return Refuse("another host");
  if (uri.has_userinfo() || uri.has_port()) return Refuse("a user or port");
  // Only the bare callback: a path (".." segments among them) is no part of it.
  if (!uri.encoded_path().empty() && uri.encoded_path() != "/") return Refuse("a path");

  SignInCallbackLink link;
  link.accepted = true;
  const auto params = uri.params();
  for (auto it = params.begin(); it != params.end(); ++it) {
    const auto param = *it;
    for (auto other = params.begin(); other != it; ++other) {
      if ((*other).key == param.key) return Refuse("a repeated query parameter");
    }
    if (param.key != "code") continue;
    if (!engine::utf8::IsValid(param.value)) return Refuse("a code that is not valid UTF-8");
    if (param.has_value && !param.value.empty()) link.code = param.value;
  }
  return link;
}

}  // namespace Corvane
