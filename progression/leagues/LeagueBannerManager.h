#pragma once

#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "progression/leagues/BannerManagerBase.h"

namespace RunBasedEvents {
class RunBasedEventsViewModel;
}

namespace Corvane {

class LeagueViewModel;
template <class T>
class DynamicRef;

// The main menu's banner: the player's league in the current play mode,
// redrawn on every mode change. A faulted progress or name request leaves
// the banner as it was. Main thread only.
class LeagueBannerManager : public Scripts::BannerManagerBase {
 public:
  LeagueBannerManager();
  ~LeagueBannerManager() override;

 protected:
  engine::Routine Initialize() override;
  void Destroy() override;
  engine::Routine SetBanner(std::optional<std::string> overrideLeagueName) override;

 private:
  bool _subscribed = false;
  std::shared_ptr<DynamicRef<LeagueViewModel>> _leagueViewModel;
  std::shared_ptr<DynamicRef<::RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;

  BOOST_DESCRIBE_CLASS(LeagueBannerManager, (Scripts::BannerManagerBase), (), (), ())
};

namespace Scripts {

// The battle scene's banner: the player's league (or the given one) in the
// current play mode, drawn once when the scene starts. Main thread only.
class BattleBannerManager : public BannerManagerBase {
 public:
  BattleBannerManager();
  ~BattleBannerManager() override;

 protected:
  engine::Routine Initialize() override;
  void Destroy() override {}
  engine::Routine SetBanner(std::optional<std::string> overrideLeagueName) override;

 private:
  std::shared_ptr<DynamicRef<LeagueViewModel>> _leagueViewModel;
  std::shared_ptr<DynamicRef<::RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;

  BOOST_DESCRIBE_CLASS(BattleBannerManager, (BannerManagerBase), (), (), ())
};

}  // namespace Scripts
}  // namespace Corvane
