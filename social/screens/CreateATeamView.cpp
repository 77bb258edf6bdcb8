#include "social/screens/CreateATeamView.h"

#include "app/StringExtensions.h"
#include "net/FeatureConfigs.h"

namespace Corvane::UI::Teams {

namespace {

// Length in bytes and in UTF-16 units of the character at `at`; a byte that
// starts no valid sequence is one byte and one unit.
std::pair<std::size_t, int32_t> CharAt(std::string_view s, std::size_t at, char32_t* cp = nullptr) {
  const auto b = static_cast<unsigned char>(s[at]);
  std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || at + len > s.size()) {
    if (cp) *cp = 0xFFFD;
    return {1, 1};
  }
  char32_t value = len == 1 ? b : (b & (0x7F >> len));
  for (std::size_t i = 1; i < len; ++i) {
    const auto c = static_cast<unsigned char>(s[at + i]);
    if ((c & 0xC0) != 0x80) {
      if (cp) *cp = 0xFFFD;
      return {1, 1};
    }
    value = (value << 6) | (c & 0x3F);
  }
  if (cp) *cp = value;
  return {len, len == 4 ? 2 : 1};
}

bool IsWhiteSpace(char32_t c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::size_t LeadingWhiteSpace(std::string_view s) {
  std::size_t at = 0;
  while (at < s.size()) {
    char32_t cp = 0;
    auto [len, units] = CharAt(s, at, &cp);
    if (!IsWhiteSpace(cp)) break;
    at += len;
  }
  return at;
}

}  // namespace

std::string CreateATeamView::TrimStartAndFilterText(std::string_view input, int32_t maxLength) {
  const std::string filtered = StringExtensions::FilterUnsupportedInput(input);
  std::string_view s(filtered);
  s.remove_prefix(LeadingWhiteSpace(s));
  return CutToUnits(s, maxLength);
}

std::string CreateATeamView::CutToUnits(std::string_view s, int32_t maxLength) {
  if (maxLength < 0) return std::string(s);
  std::size_t at = 0;
  int64_t units = 0;
  while (at < s.size()) {
    auto [len, n] = CharAt(s, at);
    if (units + n > maxLength) break;
    units += n;
    at += len;
  }
  return std::string(s.substr(0, at));
}

std::string CreateATeamView::Trim(std::string_view input) {
  input.remove_prefix(LeadingWhiteSpace(input));
  std::size_t end = 0, at = 0;
  while (at < input.size()) {
    char32_t cp = 0;
    auto [len, units] = CharAt(input, at, &cp);
    at += len;
    if (!IsWhiteSpace(cp)) end = at;
  }
  return std::string(input.substr(0, end));
}

GameConstants::TeamPrivacy CreateATeamView::PrivacyOf(bool open, bool closed) {
  using P = GameConstants::TeamPrivacy;
  return open ? P::Open : closed ? P::Closed : P::Private;
}

std::string CreateATeamView::LeagueAt(const std::vector<std::string>& keys, int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < keys.size() ? keys[static_cast<std::size_t>(index)]
                                                                     : std::string();
}

Net::TeamsCreateRequest CreateATeamView::CreateRequest(const Form& form) {
  Net::TeamsCreateRequest request;
  request.BadgeId = form.badgeId;
  request.Description = form.description;
  request.MinimumLeague = LeagueAt(form.leagueKeys, form.leagueIndex);
  request.Name = Trim(form.name);
  request.Privacy = PrivacyOf(form.privacyOpen, form.privacyClosed);
  return request;
}

Net::TeamsUpdateRequest CreateATeamView::UpdateRequest(const Form& form) {
  Net::TeamsUpdateRequest request;
  request.Privacy = PrivacyOf(form.privacyOpen, form.privacyClosed);
  request.BadgeId = form.badgeId;
  request.Description = form.description;
  request.MinimumLeague = LeagueAt(form.leagueKeys, form.leagueIndex);
  return request;
}

const std::vector<std::string>* CreateATeamView::OfferedBadges(const TeamsConfig* config) {
  return config ? &config->AvailableTeamBadges : nullptr;
}

}  // namespace Corvane::UI::Teams
