/*
 * Plays a voice comment for a hero once a delay has passed, and stops it when another hero is
 * chosen. Play cancels or silences whatever came before, then starts the Comment coroutine, which
 * records the hero only when its event is posted. A hero left during the delay therefore gets
 * neither a play nor a stop event.
 */
#include "audio/UnownedWrVoPlayer.h"

#include "common/Format.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::UnownedWrVoPlayer, engine::Behaviour);

namespace Corvane {

std::string UnownedWrVoPlayer::CleanWrName(std::string_view clientName) {
  std::string out(clientName);
  static constexpr std::string_view kSuffix = "_Name";
  for (std::size_t at = out.find(kSuffix); at != std::string::npos; at = out.find(kSuffix, at))
    out.erase(at, kSuffix.size());
  return out;
}

void UnownedWrVoPlayer::Play(const std::string& wrName) {
  if (wrName == _lastPlayedWr) return;
  Stop();
  _pending = StartCoroutine(Comment(wrName));
}

// The name is taken by value because the coroutine outlives the caller's string across the wait.
engine::Routine UnownedWrVoPlayer::Comment(std::string wrName) {
  co_await engine::Seconds{_voDelay};
  engine::AudioMiddleware::PostEvent(Format(WrCommentPlay, CleanWrName(wrName)),
                                     engine::Ref<engine::GameObject>(&gameObject()));
  _lastPlayedWr = wrName;
  // Cleared so that a later Stop does not try to stop a finished coroutine.
  _pending = {};
}

void UnownedWrVoPlayer::Stop() {
  if (_pending) {
    StopCoroutine(_pending);
    _pending = {};
  }
  if (!_lastPlayedWr.empty()) {
    engine::AudioMiddleware::PostEvent(Format(WrCommentStop, CleanWrName(_lastPlayedWr)),
                                       engine::Ref<engine::GameObject>(&gameObject()));
    _lastPlayedWr.clear();
  }
}

}  // namespace Corvane
