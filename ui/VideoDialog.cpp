/*
 * Prepares and plays a video inside a dialog. Start hooks up the player and begins preparation,
 * which obtains the file if needed; PlayVideo waits for that, plays, runs the timed sounds
 * alongside and dismisses the dialog. The coroutines and the player's callbacks communicate
 * through flags: the callbacks set the error and finished flags, and PlayVideo checks them once a
 * frame.
 */
#include "ui/VideoDialog.h"

#include <filesystem>

#include "audio/AndroidVideoExtractor.h"
#include "audio/AudioPlayer.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/Application.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"
#include "net/AsyncRequest.h"
#include "ui/DialogRoot.h"
#include "ui/DialogStack.h"
#include "ui/QualitySettingsDetector.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::Scripts::Video::VideoDialog, CanvasDialog);

namespace Corvane::Scripts::Video {

namespace {
constexpr const char* kVideoDialogTag = "VideoDialog";
using Level = QualitySettingsDetector::QualitySettingLevel;
}  // namespace

std::string VideoDialog::VideoTitle() const {
  engine::Ref<QualitySettingsDetector> detector = DynamicRef<>::FindByType<QualitySettingsDetector>();
  // Without a detector the level counts as Invalid, which selects the low-quality title.
  const Level level = detector ? detector->CurrentQualitySettingLevel : Level::Invalid;
  return level == Level::HighQuality || level == Level::VeryHighQuality ? _videoTitleMobileHigh
                                                                        : _videoTitleMobileLow;
}

engine::Ref<VideoDialog> VideoDialog::Show(bool showBackground) const {
  engine::Ref<Tolvar::DialogStack> stack = AppDialogStack();
  // Without an app dialog stack nothing is shown and the result is empty, so callers must check
  // it.
  if (!stack) return {};
  return stack->ShowDialog(*this, showBackground);
}

void VideoDialog::Start() {
  if (_player) _player->SetRenderMode(engine::VideoRenderMode::CameraNearPlane);
  if (_skipVideoParent) engine::Object::Destroy(_skipVideoParent);
  if (_player) {
    _player->errorReceived.Add(this, &VideoDialog::OnError);
    _player->loopPointReached.Add(this, &VideoDialog::OnLoopPoint);
    _listening = true;
    // The player loops so that its loop point reports the end of the first pass; PlayVideo then
    // stops it.
    _player->SetIsLooping(true);
    _player->SetAudioOutputMode(engine::VideoAudioOutputMode::None);
  }
  // Comes after the handlers are attached, because an error during preparation must set the flag
  // that ends its wait loop.
  Prepare();
}

engine::RoutineHandle VideoDialog::Prepare() {
  if (!_player || _player->isPrepared() || _preparation.running()) return {};
  _preparation = StartCoroutine(Preparation());
  return _preparation;
}

// Only a URL source needs a file on disk. When the file is missing, the routine waits for the
// extractor and then for its copy before giving the player the path.
engine::Routine VideoDialog::Preparation() {
  _haveEncounteredError = false;
  _preparationFailed = false;
  if (IsSourceURL()) {
    const std::string title = VideoTitle();
    const std::string path = engine::Application::persistentDataPath() + "/Videos/" + title;
    std::error_code ec;
    // The error code overload does not throw; a path that cannot be examined counts as missing and
    // leads to extraction.
    if (!std::filesystem::is_regular_file(path, ec)) {
      co_await _androidVideoExtractor->Wait();
      engine::Ref<AndroidVideoExtractor> extractor = _androidVideoExtractor->Value();
      std::shared_ptr<AsyncRequest<bool>> extraction;
      if (extractor) extraction = extractor->RequestVideoExtraction(title);
      if (extraction) co_await engine::EnumPtr(extraction);
      bool copied = false;
      try {
        // No extractor, no request, a faulted request, a false result and a standard exception
        // from Result all count as not copied.
        copied = extraction && !extraction->IsFaulted() && extraction->Result();
      } catch (const std::exception&) {
        copied = false;
      }
      if (!copied) {
        // The routine handle stays set: no second preparation starts.
        _preparationFailed = true;
        co_return;
      }
    }
    _player->SetUrl(path);
  }
  _player->Prepare();
  while (!_player->isPrepared() && !_haveEncounteredError) co_await engine::NextFrame{};
  _preparation = {};
}

engine::Routine VideoDialog::PlayVideo() {
  if (!_player) {
    Tolvar::Log::Error(kVideoDialogTag, "Trying to play a video without a VideoPlayer.");
    co_return;
  }
  if (_player->isPlaying())
    Tolvar::Log::Warn(kVideoDialogTag, "Tried to play a video while already playing something.");
  // The near-plane render mode chosen in Start draws in front of a camera, so the player needs the
  // dialog's camera before it plays.
  if (const auto& root = GetDialogRoot()) _player->SetTargetCamera(root->DialogCamera);
  // Joins a preparation already under way, or starts one. Prepare returns an empty handle for a
  // prepared player, and playback then follows without a wait.
  if (_preparation.running()) {
    co_await engine::NextFrame{};
    while (_preparation.running()) co_await engine::NextFrame{};
  } else if (engine::RoutineHandle started = Prepare()) {
    co_await started;
  }
  if (_preparationFailed) {
    Dismiss();
    co_return;
  }
  _player->Play();
  // A player error during preparation sets this flag and not _preparationFailed, so it passes the
  // check above and is caught here.
  if (_haveEncounteredError) {
    Dismiss();
    co_return;
  }
  // Runs beside the wait loop below, which ends at the loop point or on an error.
  _timedSounds = StartCoroutine(TimedSounds());
  while (!_hasFinished && !_haveEncounteredError) co_await engine::NextFrame{};
  _player->Stop();
  // An early end by error would otherwise leave the remaining sound events still to be posted.
  if (_timedSounds) StopCoroutine(_timedSounds);
  if (engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>())
    audio->PlaySound("NUE_MontageCinematic_stop");
  co_await engine::NextFrame{};
  Dismiss();
}

engine::Routine VideoDialog::TimedSounds() {
  for (const EventTime& e : _audioEvents) {
    const float speed = _player && _player->playbackSpeed() > 0.0f ? _player->playbackSpeed() : 1.0f;
    // Times are gaps, not positions: events of 0:05 and 1:10 sound 5 and 75 seconds in at speed 1,
    // or 2.5 and 37.5 at speed 2. A speed of zero or less is replaced by 1 above, which avoids
    // dividing by zero.
    co_await engine::Seconds{static_cast<float>(e.GetTotalSeconds()) / speed};
    if (engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>()) audio->PlaySound(e.Event);
  }
}

void VideoDialog::PauseVideo(bool shouldPause) {
  if (!_player) return;
  // A second pause finds the player no longer playing, so it neither overwrites the saved time nor
  // suspends the audio again.
  if (shouldPause && _player->isPlaying()) {
    _prePauseTime = _player->time();
    _player->Pause();
    engine::AudioMiddleware::Suspend();
  } else if (!shouldPause && !_player->isPlaying()) {
    _player->SetTime(_prePauseTime);
    _player->Play();
    engine::AudioMiddleware::WakeupFromSuspend();
  }
}

void VideoDialog::Dismiss() {
  CanvasDialog::Dismiss();
  // The flag makes the removal happen once, so a repeated Dismiss skips it, as does one that comes
  // before Start has added the handlers.
  if (_listening && _player) {
    _player->errorReceived.RemoveAll(this);
    _player->loopPointReached.RemoveAll(this);
    _listening = false;
  }
}

}  // namespace Corvane::Scripts::Video
