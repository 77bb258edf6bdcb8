#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/GameConstants.h"
#include "common/Intent.h"
#include "common/MetaGameEnums.h"
#include "engine/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "matchmaking/ExtraEventData.h"
#include "matchmaking/MatchMakingMessage.h"
#include "progression/leagues/League.h"
#include "progression/quests/PostMatchProgress.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace Corvane {

class DisplayName;
class LeagueViewModel;
class OutroLeagueProgress;
class OutroPreferences;
class ProgressionViewModel;
class SlideUI;
template <class T>
class DynamicRef;

// What the outro needs of the battle scene's arena, heroes and crowd; the
// arena's match flow implements it. Main thread only.
class IOutroArena {
 public:
  virtual ~IOutroArena() = default;
  virtual SharedConstants::MatchType MatchType() const = 0;
  // Raises a reaction event of the crowd and the heroes.
  virtual void TriggerReaction(int32_t reactionEvent) = 0;
  // Rewinds the arena's outro timeline to 0 and plays it.
  virtual void PlayOutroTimeline() = 0;
  // The timeline's time plus this frame's delta has reached its duration.
  virtual bool OutroTimelineDone() const = 0;
  // Hero portrait cameras and board heroes off; arena heroes, pedestal and
  // stadium back on.
  virtual void PrepareWinnerView() = 0;
  // Shows the local or the remote hero alone, cuts the camera to it and plays
  // its win event.
  virtual void ShowWinner(bool local) = 0;
  // The shown hero still plays a timeline that does not hold on its last frame.
  virtual bool WinnerAnimationPlaying() const = 0;

  // A battle player's name as the name plate shows it.
  struct PlayerName {
    std::string DisplayName;
    bool IsDeveloper = false;
    bool IsBetaUser = false;
  };
  // The hero loader holds UI assets for that side; without them no name
  // plate shows.
  virtual bool HasUIAssets(bool /*local*/) const { return false; }
  // The battle hub's local or remote player; empty and false without one.
  virtual PlayerName ShownPlayer(bool /*local*/) const { return {}; }
  // The opponent of the match; none before a match was made.
  virtual std::optional<Mirelle::Matchmaking::MatchedMessage::MatchedPlayerInfo> GetOpponentInfo() const {
    return std::nullopt;
  }
};

// The end of a match in the battle scene: the crowd's reaction, the
// vignette and the result banner, the arena's outro timeline, the winner
// alone, the league bar filling from the points before the match to the
// points after it after a won ranked match, the menu tutorial's refresh,
// then either the tutorial's next battle (while the menu tutorial is not
// complete and asks for one) or a fade to black and the return to the hub
// "HUD" with the match id, where the director plays the post-match rewards.
//
// Rules: a won team friendly duel (13) shows no league progress; a won match
// of a run-based event (event type other than None) hides the league
// progress bar; the league icon shows only after a won match outside event
// type Enchantment and outside match types 13 and 26. A game-over state
// outside 0..2 ends the outro with std::out_of_range naming "gameOverState".
// Main thread only.
class OutroScreen : public engine::Behaviour {
 public:
  static constexpr int32_t ReactionDefeat = 28;
  static constexpr int32_t ReactionVictory = 29;
  static constexpr int32_t ReactionDraw = 30;
  static constexpr const char* HubScene = "HUD";
  static constexpr const char* MatchIdExtra = "MatchId";
  static constexpr const char* ReloadBundlesExtra = "reloadBundles";
  static constexpr const char* ExtraEventDataExtra = "ExtraEventData";

  engine::Ref<OutroLeagueProgress> _leagueProgress;
  engine::Ref<engine::CanvasGroup> _victoryBanner, _defeatBanner, _drawBanner;
  engine::Ref<engine::Image> _vignette;
  engine::Ref<engine::Camera> _cameraUI;
  // The winner's name plate.
  engine::Ref<DisplayName> _displayName;

  // Starts the outro; the arena must outlive it (it lives in the same scene).
  void Action(GameConstants::GameOverState gameOverState, std::string matchId, IOutroArena* arena);
  engine::Routine OutroRoutine(GameConstants::GameOverState state, std::string matchId, IOutroArena* arena);
  // Hides the sliding panel shown (the name plate) and forgets it.
  void Exit();

  static int32_t ReactionFor(GameConstants::GameOverState state);
  static bool ShowsLeagueProgress(bool won, SharedConstants::MatchType matchType);
  static bool HidesLeagueProgressBar(const std::optional<ExtraEventData>& eventData);
  static bool ShowLeagueIcon(bool won, const std::optional<ExtraEventData>& eventData,
                             SharedConstants::MatchType matchType);
  // The extras of the return to the hub.
  static std::shared_ptr<Tolvar::Intent::ExtrasMap> ReturnExtras(
      const std::string& matchId, const std::optional<ExtraEventData>& eventData);

  engine::Ref<engine::CanvasGroup> Banner() const { return _banner; }

  OutroScreen();
  ~OutroScreen() override;

 protected:
  void Start() override;

 private:
  engine::Routine HandleBannerFade(GameConstants::GameOverState state, float fadeIn, float delay,
                                   float fadeOut);
  // Without a curve the alpha rises linearly.
  engine::Routine DisplayVignette(float endValue, float time, std::optional<engine::AnimationCurve> curve);
  engine::Routine FadeBanner(float from, float to, float time);
  // Slides the name plate in with the shown player's name, after delay seconds.
  engine::Routine ShowNamePlate(bool won, bool showLocal, SharedConstants::MatchType matchType,
                                IOutroArena* arena, float delay);
  static engine::Routine WaitToLoadSceneAndFadeOut(float fadeOut);
  // Asks the match's league progress and the league list.
  engine::Routine LoadLeagueProgress(std::string matchId);
  static std::optional<ExtraEventData> CurrentEventData();

  engine::Ref<engine::CanvasGroup> _banner;
  engine::Ref<OutroPreferences> _prefs;
  engine::Ref<SlideUI> _displayingSlideUI;
  std::shared_ptr<DynamicRef<LeagueViewModel>> _leagueViewModel;
  std::shared_ptr<DynamicRef<ProgressionViewModel>> _progressiveViewModel;
  std::optional<TrackProgress::LeagueProgress> _leagueProgressData;
  std::optional<std::vector<League>> _leagueData;

  BOOST_DESCRIBE_CLASS(OutroScreen, (engine::Behaviour), (), (),
                       (_leagueProgress, _victoryBanner, _defeatBanner, _drawBanner, _vignette, _cameraUI,
                        _displayName))
};

}  // namespace Corvane
