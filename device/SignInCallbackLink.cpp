/*
 * Turns a link's text into an accepted or a refused result through a chain of checks: length and
 * encoding before the URI is parsed, then scheme, host, user, port and path, and the query last.
 * ReadQuery splits and decodes the query, and Parse searches its parameters for repeats and for
 * the code. Every refusal is built afresh by Refuse, so it carries no code even when one had been
 * found already.
 */
#include "device/SignInCallbackLink.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/url/encoding_opts.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/pct_string_view.hpp>
#include <boost/url/url_view.hpp>

#include "engine/Utf8.h"

namespace Corvane {

namespace {

// Folds ASCII letters only, so the answer does not depend on the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// "code=" has an empty value and a bare "code" has none; Parse accepts both as a link without a
// code.
struct QueryParam {
  std::string key;
  std::optional<std::string> value;  // none: the key stood alone
};

// The decoded parameters of an encoded query, '+' as a blank. Read here
// rather than through the URL library's parameter view, whose iterator reads
// past the end of an empty query followed by a fragment.
std::optional<std::vector<QueryParam>> ReadQuery(std::string_view query) {
  boost::urls::encoding_opts opts;
  opts.space_as_plus = true;
  auto decode = [&](std::string_view encoded) -> std::optional<std::string> {
    // The escapes are checked before decoding, so a malformed one such as "%G1" gives none and the
    // whole query is refused.
    auto checked = boost::urls::make_pct_string_view(encoded);
    if (!checked) return std::nullopt;
    return checked->decode(opts);
  };
  std::vector<QueryParam> params;
  std::size_t start = 0;
  while (true) {
    // After the last '&' the search finds nothing and the minimum makes the end of the query the
    // end of the piece. Empty pieces are kept: "a=1&&" yields two empty keys, which Parse refuses
    // as a repeat.
    const std::size_t end = std::min(query.find('&', start), query.size());
    const std::string_view piece = query.substr(start, end - start);
    // Only the first '=' splits, so "code=a=b" has the value "a=b". Splitting comes before
    // decoding, which keeps an escaped "%26" or "%3D" inside its value.
    const std::size_t eq = piece.find('=');
    QueryParam param;
    std::optional<std::string> key = decode(piece.substr(0, std::min(eq, piece.size())));
    if (!key) return std::nullopt;
    param.key = std::move(*key);
    if (eq != std::string_view::npos) {
      param.value = decode(piece.substr(eq + 1));
      if (!param.value) return std::nullopt;
    }
    params.push_back(std::move(param));
    if (end == query.size()) break;
    start = end + 1;
  }
  return params;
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
  if (!uri.has_query()) return link;
  const std::optional<std::vector<QueryParam>> params = ReadQuery(uri.encoded_query());
  if (!params) return Refuse("a query that does not decode");
  for (auto it = params->begin(); it != params->end(); ++it) {
    // Compares with the earlier parameters only, so each pair is tested once. The keys are already
    // decoded, so "c%6Fde" counts as a repeat of "code".
    for (auto other = params->begin(); other != it; ++other) {
      if (other->key == it->key) return Refuse("a repeated query parameter");
    }
    if (it->key != "code" || !it->value) continue;
    // The check on the whole link does not cover this: "%FF" is plain ASCII there and becomes an
    // invalid byte only when decoded.
    if (!engine::utf8::IsValid(*it->value)) return Refuse("a code that is not valid UTF-8");
    if (!it->value->empty()) link.code = *it->value;
  }
  return link;
}

}  // namespace Corvane
