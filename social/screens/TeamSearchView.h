#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/TeamRequests.h"

namespace Corvane::UI::Teams {

// The paging state of the team search: the request in force, the summaries
// received so far (the player's own team left out) and the offset of the
// next page, which counts every summary received, the own team included,
// so a page never repeats one. The answer's own offset is not used.
// Main thread only.
class TeamSearchView {
 public:
  int32_t _searchRequestEntryLimit = 20;
  int32_t _maxRosterSize = 0;
  std::string _playerTeamId;
  int32_t _scrollOffset = 0;
  bool _showBumper = false;
  std::optional<Net::TeamsSearchRequest> _cachedSearchRequest;
  std::vector<std::shared_ptr<Net::TeamSummary>> _teamSummaries;
  bool _pageLoadRunning = false;

  // The search form as the player left it.
  struct Form {
    std::string name, minimumMembers, maximumMembers;
    bool showAll = false;  // the joinable toggle: on shows every team
  };

  Net::TeamsSearchRequest SearchTeamsDefault();
  Net::TeamsSearchRequest PrepareSearchRequest(bool cacheNewRequest, const Form& form);
  // The start of a new search: the list empties.
  void BeginSearch();
  // An answer applied; true when nothing is left to show (the own team may
  // have been the only hit).
  bool UpdateSearchResults(Net::TeamsSearchResponse answer);
  // The request of the next page, none while one loads or at the end.
  std::optional<Net::TeamsSearchRequest> NextPage();
  void PageFinished() { _pageLoadRunning = false; }

  // The member-count fields after an edit: each at least 1 and at most the
  // size limit, the edited one winning when they cross.
  static std::pair<int32_t, int32_t> CheckNumberFieldInput(const std::string& minimum,
                                                           const std::string& maximum, bool checkMinimumField,
                                                           int32_t maxRosterSize);
  static std::optional<int32_t> ParseInt(const std::string& text);
};

// What a search row offers: join at once (open teams with room), ask to join
// (private teams with room), or neither.
struct TeamSummaryButtons {
  bool join = false, request = false;
  static TeamSummaryButtons For(const Net::TeamSummary& summary, int32_t maxRosterSize);
};

// The figures of the team info popup: members that have joined, and the
// average level over every roster entry (halves to even).
struct TeamInfoFigures {
  int32_t totalMembers = 0, averageLevel = 0;
  static TeamInfoFigures For(const Net::TeamInfo& info);
};

}  // namespace Corvane::UI::Teams
