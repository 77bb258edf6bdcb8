/*
 * Holds the rules of the team search apart from its widgets, so they can run without a scene. A
 * search starts with a request that is cached, BeginSearch empties the state, and each answer goes
 * through UpdateSearchResults, which moves the offset and decides whether more can be loaded.
 * NextPage then reissues the cached request at that offset, and the caller must report the end
 * with PageFinished. The remaining functions derive field values, row buttons and popup figures
 * from their arguments alone.
 */
#include "social/screens/TeamSearchView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/Log.h"
#include "social/TeamRecords.h"

namespace Corvane::UI::Teams {

// The whole text must be a number apart from blanks at the ends: " 7 " gives 7, while "12a", an
// empty text and "99999999999", which overflows, give none.
std::optional<int32_t> TeamSearchView::ParseInt(const std::string& text) {
  std::string_view s(text);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // from_chars does not accept a leading plus, so it is taken off first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Cached like a search from the form, so the pages after it keep the same filter.
Net::TeamsSearchRequest TeamSearchView::SearchTeamsDefault() {
  Net::TeamsSearchRequest request;
  request.NameFilter = "";
  request.Limit = _searchRequestEntryLimit;
  request.Offset = 0;
  request.MinimumMembers = 1;
  request.MaximumMembers = _maxRosterSize;
  request.OnlyJoinable = true;
  _cachedSearchRequest = request;
  return request;
}

Net::TeamsSearchRequest TeamSearchView::PrepareSearchRequest(bool cacheNewRequest, const Form& form) {
  if (!cacheNewRequest && _cachedSearchRequest) return *_cachedSearchRequest;
  Net::TeamsSearchRequest request;
  request.NameFilter = form.name;
  request.Limit = _searchRequestEntryLimit;
  request.Offset = 0;
  // Text that is no number falls back to the widest bound, 1 below and the roster limit above,
  // instead of failing the search.
  request.MinimumMembers = ParseInt(form.minimumMembers).value_or(1);
  request.MaximumMembers = ParseInt(form.maximumMembers).value_or(_maxRosterSize);
  request.OnlyJoinable = !form.showAll;
  if (cacheNewRequest) _cachedSearchRequest = request;
  return request;
}

void TeamSearchView::BeginSearch() {
  _teamSummaries.clear();
  _scrollOffset = 0;
  // Until the first answer arrives there is no offset to go on from, so NextPage must give none.
  _showBumper = false;
}

bool TeamSearchView::UpdateSearchResults(Net::TeamsSearchResponse answer) {
  // Counted before the own team is removed. If 10 arrive and one is the player's, 9 are listed but
  // the offset moves by 10, which is where the server's next page starts.
  const auto received = static_cast<int64_t>(answer.TeamSummaries.size());
  _scrollOffset = static_cast<int32_t>(std::min<int64_t>(_scrollOffset + received, INT32_MAX));
  _showBumper = true;
  auto own =
      std::find_if(answer.TeamSummaries.begin(), answer.TeamSummaries.end(), [&](const Net::TeamSummary& s) {
        // Without a team the id is empty, and the first test keeps it from matching a summary
        // whose name is empty too.
        return !_playerTeamId.empty() && s.UniqueName && *s.UniqueName == _playerTeamId;
      });
  if (own != answer.TeamSummaries.end()) answer.TeamSummaries.erase(own);
  if (answer.AtTheEnd) _showBumper = false;
  for (auto& s : answer.TeamSummaries)
    _teamSummaries.push_back(std::make_shared<Net::TeamSummary>(std::move(s)));
  // The loop moved the contents out of the elements but left the elements in the vector, so its
  // emptiness still tells whether there were hits.
  return answer.TeamSummaries.empty();
}

std::optional<Net::TeamsSearchRequest> TeamSearchView::NextPage() {
  if (_pageLoadRunning || !_showBumper) return std::nullopt;
  // Claimed here rather than by the caller, so a second ask before PageFinished gets none.
  _pageLoadRunning = true;
  Net::TeamsSearchRequest request = PrepareSearchRequest(false, Form{});
  request.Offset = _scrollOffset;
  return request;
}

// Clamping comes first, then the crossing check changes the field that was not edited. With a
// limit of 30, "-4" and "99" become 1 and 30.
std::pair<int32_t, int32_t> TeamSearchView::CheckNumberFieldInput(const std::string& minimum,
                                                                  const std::string& maximum,
                                                                  bool checkMinimumField,
                                                                  int32_t maxRosterSize) {
  auto clamp = [&](const std::string& text) {
    int32_t v = ParseInt(text).value_or(0);
    if (v <= 0) v = 1;
    return std::min(v, maxRosterSize);
  };
  int32_t min = clamp(minimum), max = clamp(maximum);
  if (checkMinimumField && max < min) max = min;
  if (!checkMinimumField && min > max) min = max;
  return {min, max};
}

TeamSummaryButtons TeamSummaryButtons::For(const Net::TeamSummary& summary, int32_t maxRosterSize) {
  // Strictly less: 29 members of 30 leave room, 30 of 30 do not.
  const bool room = summary.MemberCount < maxRosterSize;
  using Privacy = GameConstants::TeamPrivacy;
  return {.join = room && summary.Privacy == Privacy::Open,
          .request = room && summary.Privacy == Privacy::Private};
}

TeamInfoFigures TeamInfoFigures::For(const Net::TeamInfo& info) {
  Tolvar::Log::Assert(!info.Roster.empty(), "There should always be at least one entry in a teams Roster");
  TeamInfoFigures f;
  int64_t levels = 0;
  for (const auto& e : info.Roster) {
    // An entry without a join time is not counted as a member, yet its level still goes into the
    // average.
    if (e.JoinTimestamp) ++f.totalMembers;
    levels += e.Level;
  }
  // The guard avoids a division by zero and leaves the average at 0. Rounding goes to the nearest
  // whole number under the default mode: 23 / 2 is 11.5 and gives 12, 21 / 2 is 10.5 and gives 10.
  if (!info.Roster.empty())
    f.averageLevel = static_cast<int32_t>(
        std::nearbyint(static_cast<double>(levels) / static_cast<double>(info.Roster.size())));
  return f;
}

}  // namespace Corvane::UI::Teams
