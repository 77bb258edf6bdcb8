#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/video/VideoPlayer.h"
#include "ui/CanvasDialog.h"

namespace Corvane {
class AndroidVideoExtractor;
}

namespace Corvane::Scripts::Video {

// A sound event posted a time after the one before it while the video plays.
struct EventTime {
  std::string Event;
  int32_t Minutes = 0;
  int32_t Seconds = 0;
  int32_t GetTotalSeconds() const { return Minutes * 60 + Seconds; }
};
BOOST_DESCRIBE_STRUCT(EventTime, (), (Event, Minutes, Seconds))

// The full-screen tutorial video: plays the copy in the data folder (made by
// the extractor when missing), posts its timed sound events instead of the
// video's own sound track, follows application pause and closes itself at
// the end. It cannot be skipped. Main thread only.
class VideoDialog : public CanvasDialog {
 public:
  engine::Ref<engine::VideoPlayer> _player;
  float _playbackSpeed = 1.0f;
  std::string _videoTitleMobileLow, _videoTitleMobileHigh, _videoTitleLandscape;
  bool _hqMobileInEditor = false;
  engine::Ref<engine::GameObject> _skipVideoParent;
  std::vector<EventTime> _audioEvents;

  // On the template: the shown dialog.
  engine::Ref<VideoDialog> Show(bool showBackground) const;
  engine::Routine PlayVideo();
  // The preparation routine it started; empty when already prepared or preparing.
  engine::RoutineHandle Prepare();
  void PauseVideo(bool shouldPause);
  void Dismiss() override;

  // The high-quality file at HighQuality and VeryHighQuality, else the low one.
  std::string VideoTitle() const;
  bool IsSourceURL() const { return _player && _player->source() == engine::VideoSource::Url; }
  bool HasFinished() const { return _hasFinished; }
  bool PreparationFailed() const { return _preparationFailed; }

 protected:
  void Start() override;
  void OnApplicationPause(bool paused) override { PauseVideo(paused); }

 private:
  engine::Routine Preparation();
  engine::Routine TimedSounds();
  void OnError(engine::VideoPlayer&, const std::string&) { _haveEncounteredError = true; }
  void OnLoopPoint(engine::VideoPlayer&) { _hasFinished = true; }

  engine::RoutineHandle _preparation;
  engine::RoutineHandle _timedSounds;
  bool _haveEncounteredError = false;
  bool _hasFinished = false;
  bool _preparationFailed = false;
  double _prePauseTime = 0.0;
  bool _listening = false;
  std::shared_ptr<DynamicRef<AndroidVideoExtractor>> _androidVideoExtractor =
      DynamicRef<void>::SearchByType<AndroidVideoExtractor>();

  BOOST_DESCRIBE_CLASS(VideoDialog, (CanvasDialog),
                       (_player, _playbackSpeed, _videoTitleMobileLow, _videoTitleMobileHigh,
                        _videoTitleLandscape, _hqMobileInEditor, _skipVideoParent, _audioEvents),
                       (), ())
};

}  // namespace Corvane::Scripts::Video
