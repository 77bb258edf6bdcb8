#pragma once

#include <string>
#include <string_view>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane {

// The guide's comment on a hero the player does not own yet, on the hero
// selection screen: after a delay, once per hero in a row; browsing away
// stops the comment.
class UnownedWrVoPlayer : public engine::Behaviour {
 public:
  static constexpr const char* WrCommentPlay = "orlo_vox_wrComment_{0}_001";
  static constexpr const char* WrCommentStop = "orlo_vox_wrComment_{0}_001_stop";

  float _voDelay = 1.5f;

  void Play(const std::string& wrName);
  void Stop();
  // The name key without every "_Name".
  static std::string CleanWrName(std::string_view clientName);
  const std::string& LastPlayed() const { return _lastPlayedWr; }

 private:
  engine::Routine Comment(std::string wrName);

  std::string _lastPlayedWr;
  engine::RoutineHandle _pending;

  BOOST_DESCRIBE_CLASS(UnownedWrVoPlayer, (engine::Behaviour), (_voDelay), (), ())
};

}  // namespace Corvane
