#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "common/PrefScriptableObject.h"

namespace Corvane {

// Timings (seconds) and text keys of the matchmaking dialog and the arena
// intro; each member can be overridden by the asset's JSON file.
class ArenaIntroPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(ArenaIntroPreferences)

 public:
  float WaitTimeForIntroVO = 1.0f;
  bool SkipArenaIntro = false;
  float SecondsBeforeMatchmakingMessage = 2.0f;
  float SecondsBeforeOpponentPlayerMessage = 1.5f;  // before the waiting-on-opponent overlay
  float SecondsBeforeLoadingArena = 3.0f;           // the dialog's pause between the start and the battle
  std::string LoadingStr = "loading";
  std::string SearchStr = "matchmaking_dialog";  // the dialog's header while searching
  std::string MatchFoundStr = "match_found";     // the dialog's header once matched
  float SecondsSpinnerRotation = 3.0f;
  float fadeOutTime = 1.0f;
  float fadeInTime = 1.0f;

 private:
  BOOST_DESCRIBE_CLASS(ArenaIntroPreferences, (Tolvar::PrefScriptableObject),
                       (WaitTimeForIntroVO, SkipArenaIntro, SecondsBeforeMatchmakingMessage,
                        SecondsBeforeOpponentPlayerMessage, SecondsBeforeLoadingArena, LoadingStr, SearchStr,
                        MatchFoundStr, SecondsSpinnerRotation, fadeOutTime, fadeInTime),
                       (), ())
};

}  // namespace Corvane
