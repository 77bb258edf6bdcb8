#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "social/TeamRequests.h"
#include "social/TeamsBadgeSettings.h"

namespace Corvane {
struct TeamsConfig;
}

namespace Corvane::UI::Teams {

// The rules of the create and edit team dialog: what the text fields keep
// as the player types, and the requests the dialog sends. Lengths are
// counted in UTF-16 units, as the server counts them; a cut never splits a
// character, and bytes that are not UTF-8 count as one unit each.
class CreateATeamView {
 public:
  // The dialog's form as the player left it.
  struct Form {
    std::string name, description;
    bool privacyOpen = false, privacyClosed = false;
    std::string badgeId;
    std::vector<std::string> leagueKeys;
    int32_t leagueIndex = 0;
  };

  // Unsupported input filtered, leading white space removed, then cut to
  // maxLength units (a negative limit keeps everything).
  static std::string TrimStartAndFilterText(std::string_view input, int32_t maxLength);
  static std::string Trim(std::string_view input);
  // The text cut to its first maxLength UTF-16 units, never inside a character.
  static std::string CutToUnits(std::string_view input, int32_t maxLength);
  // Open when its toggle is on, else Closed when its toggle is on, else Private.
  static GameConstants::TeamPrivacy PrivacyOf(bool open, bool closed);
  static Net::TeamsCreateRequest CreateRequest(const Form& form);
  static Net::TeamsUpdateRequest UpdateRequest(const Form& form);
  // The league key at the drop-down's index; empty for an index outside the list.
  static std::string LeagueAt(const std::vector<std::string>& keys, int32_t index);

  // A random badge the configuration offers, else a random enabled badge of
  // the asset (none when the asset is empty).
  template <class Rng>
  static TeamsBadgeSettings::EntryPtr GetRandomBadge(const TeamsConfig* config,
                                                     const TeamsBadgeSettings& badges, Rng& rng);
  static const std::vector<std::string>* OfferedBadges(const TeamsConfig* config);
};

template <class Rng>
TeamsBadgeSettings::EntryPtr CreateATeamView::GetRandomBadge(const TeamsConfig* config,
                                                             const TeamsBadgeSettings& badges, Rng& rng) {
  if (const auto* offered = OfferedBadges(config); offered && !offered->empty()) {
    std::uniform_int_distribution<std::size_t> pick(0, offered->size() - 1);
    return badges.GetTeamsBadgeEntry((*offered)[pick(rng)]);
  }
  if (badges.TeamsBadgeData.empty()) return nullptr;
  return badges.GetTeamsBadgeEntry(badges.GetRandomBadge(rng).Uuid);
}

}  // namespace Corvane::UI::Teams
