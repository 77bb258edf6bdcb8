#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "progression/events/EventInfo.h"
#include "progression/quests/PostMatchProgress.h"
#include "store/items/SkuInfo.h"
#include "ui/CanvasDialog.h"

namespace engine {
class Transform;
}

namespace Corvane {

// The screens of the main menu that the post-match rewards sequence drives,
// as far as it drives them. The level widget, the league widgets and the
// quest, promotion and event dialogs derive from these; the sequence finds
// each by type and skips what the scene lacks.

// The player-level widget.
class PostMatchPlayerLevel : public engine::Behaviour {
 public:
  virtual engine::Routine InitializePlayerLevel() = 0;
  virtual engine::Routine UpdatePlayerLevelUI() = 0;
  virtual engine::Routine RunLevelUpRewards() = 0;
  BOOST_DESCRIBE_CLASS(PostMatchPlayerLevel, (engine::Behaviour), (), (), ())
};

// The main-menu league widget.
class PostMatchLeagueManager : public engine::Behaviour {
 public:
  virtual engine::Routine Initialize() = 0;
  BOOST_DESCRIBE_CLASS(PostMatchLeagueManager, (engine::Behaviour), (), (), ())
};

// The league banner of the main menu: its trophy count and where trophy
// effects land.
class PostMatchLeagueBanner : public engine::Behaviour {
 public:
  virtual void SetTrophyCount(int32_t count) = 0;
  virtual engine::Ref<engine::Transform> GetTrophyIconPosition() const = 0;
  virtual engine::Ref<engine::Transform> GetLeaguePointsPosition() const = 0;
  BOOST_DESCRIBE_CLASS(PostMatchLeagueBanner, (engine::Behaviour), (), (), ())
};

// The quest progress dialog, shown from its template: one entry per
// tracker, with the reward items of the tracker's quest (none when no quest
// matched). ShowPostMatch opens an instance and returns it (none without a
// dialog stack); the instance is Finished once its popups have run.
class PostMatchQuestProgress : public CanvasDialog {
 public:
  virtual engine::Ref<PostMatchQuestProgress> ShowPostMatch(
      const std::vector<TrackProgress::ProgressTracker>& quests,
      const std::vector<std::vector<SkuDescriptor>>& skus) const = 0;
  virtual bool Finished() const = 0;
  BOOST_DESCRIBE_CLASS(PostMatchQuestProgress, (CanvasDialog), (), (), ())
};

// The league promotion dialog, shown from its template: ShowPromotion opens
// an instance celebrating that league and returns it (none without a dialog
// stack); the instance is Finished once its awards were handed out.
class PostMatchLeaguePromotion : public CanvasDialog {
 public:
  virtual engine::Ref<PostMatchLeaguePromotion> ShowPromotion(const std::string& leagueName) const = 0;
  virtual bool Finished() const = 0;
  BOOST_DESCRIBE_CLASS(PostMatchLeaguePromotion, (CanvasDialog), (), (), ())
};

// The event recap dialog, shown from its template.
class PostMatchEventRecap : public CanvasDialog {
 public:
  virtual void Init(RunBasedEvents::EventInfoPtr eventInfo) = 0;
  BOOST_DESCRIBE_CLASS(PostMatchEventRecap, (CanvasDialog), (), (), ())
};

}  // namespace Corvane

namespace Corvane {

// The quest HUD's showing of newly assigned quests.
class PostMatchNewQuests : public engine::Behaviour {
 public:
  virtual bool ShouldShowNewQuests() const = 0;
  virtual engine::Routine ShowNewQuestsRoutine() = 0;
  BOOST_DESCRIBE_CLASS(PostMatchNewQuests, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
