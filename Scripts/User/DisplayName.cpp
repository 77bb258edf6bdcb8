/*
 * Fills the name plate from the caller's values and from the team record in the app's current
 * intent. ShowDisplayWinner hides the hero block, sets the result line and passes on to
 * SetPlayerInfo and ShowLeagueIcon. SetColor is a separate call that shows the hero block again,
 * so it has to come after ShowDisplayWinner if the hero is to be seen.
 */
#include "Scripts/User/DisplayName.h"

#include "Scripts/User/IsDeveloperSettings.h"
#include "app/Localization.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "common/App.h"
#include "common/GameConstants.h"
#include "common/HfnText.h"
#include "common/Intent.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/ExtraTeamData.h"
#include "progression/leagues/BannerManagerBase.h"
#include "progression/leagues/LeaguePointsBanner.h"
#include "social/TeamsBadgeSettings.h"

ENGINE_TYPE(Corvane::DisplayName, Corvane::SlideUI);

namespace Corvane {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

void DisplayName::ShowDisplayWinner(
    const std::string& displayName, bool isDeveloper, bool isBetaUser, bool wonMatch, bool showLocalPlayer,
    bool showLeagueIcon,
    const std::optional<Mirelle::Matchmaking::MatchedMessage::MatchedPlayerInfo>& opponentInfo) {
  SetShown(_wayriderDisplay, false);
  if (_resultText) {
    _resultText->gameObject().SetActive(true);
    // The text changes only when the local player is shown without a win, which reads as a draw. A
    // lost match shows the opponent, so showLocalPlayer is false and the line keeps the text it
    // had.
    if (!wonMatch && showLocalPlayer) _resultText->SetFromLocId(DrawLocKey);
  }
  SetPlayerInfo(displayName, isDeveloper, isBetaUser, showLocalPlayer);
  std::optional<std::string> overrideLeague;
  // The opponent's league replaces the banner's own choice only when the match was not won.
  if (opponentInfo && !wonMatch) overrideLeague = opponentInfo->League;
  ShowLeagueIcon(showLeagueIcon, overrideLeague);
}

void DisplayName::SetPlayerInfo(const std::string& displayName, bool isDeveloper, bool isBetaUser,
                                bool localPlayerWon) {
  std::string teamName, badgeId;
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) {
    auto [found, team] = app->Intent.TryGetExtra<ExtraTeamData>(GameConstants::ExtraTeamData);
    if (found) {
      teamName = localPlayerWon ? team.LocalPlayerTeamName : team.RemotePlayerTeamName;
      badgeId = localPlayerWon ? team.LocalPlayerTeamBadgeId : team.RemotePlayerTeamBadgeId;
    }
  }
  // A side without a team name falls back to the plain block, even if the other side has a team.
  // The two containers are then switched as opposites, so one name label shows at a time.
  const bool inTeam = _teamContainer && !teamName.empty();
  if (engine::Ref<engine::TextGraphic> label = inTeam ? _teamPlayerName : _displayName)
    IsDeveloperSettings::ShowStyledName(*label, displayName, isDeveloper, isBetaUser);
  if (inTeam) {
    if (_teamName) _teamName->SetText(teamName);
    if (_teamBadge && _teamsBadgeSettings)
      _teamBadge->SetSprite(_teamsBadgeSettings->GetTeamsBadgeEntry(badgeId)->Sprite);
  }
  SetShown(_displayNameContainer, !inTeam);
  SetShown(_teamContainer, inTeam);
}

void DisplayName::ShowLeagueIcon(bool isActive, std::optional<std::string> overrideLeague) {
  if (_leagueIcon) {
    _leagueIcon->gameObject().SetActive(isActive);
    // The parent is switched along with the icon, so whatever else hangs under it appears and
    // disappears too.
    if (engine::Transform* parent = _leagueIcon->transform().parent())
      parent->gameObject().SetActive(isActive);
  }
  // The flag skips only the refresh; the visibility set above applies either way.
  if (_leagueIconInitialized) return;
  if (_leagueIcon) _leagueIcon->UpdateIcon();
  if (_bannerManager) _bannerManager->UpdateBanner(std::move(overrideLeague));
}

void DisplayName::SetColor(const UIAssets& uiAssets, const std::string& avatarName,
                           SharedConstants::Color color) {
  SetShown(_wayriderDisplay, true);
  SetShown(_whiteIcon, SharedConstants::HasWhite(color));
  SetShown(_blueIcon, SharedConstants::HasBlue(color));
  SetShown(_blackIcon, SharedConstants::HasBlack(color));
  SetShown(_redIcon, SharedConstants::HasRed(color));
  SetShown(_greenIcon, SharedConstants::HasGreen(color));
  // Compared as a whole value, unlike the tests above: red with green shows two icons and not this
  // one.
  SetShown(_colorlessIcon, color == SharedConstants::Color::Colorless);
  if (_backgroundImage) _backgroundImage->SetColor(uiAssets.TagColor);
  const std::string localized = Localization::GetLocalizedString(avatarName);
  if (_wrName) {
    _wrName->SetText(localized);
    _wrName->SetColorGradientPreset(uiAssets.ColorGradient);
  }
  if (_wrShadow) _wrShadow->SetText(localized);
}

}  // namespace Corvane
