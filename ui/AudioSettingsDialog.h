#pragma once

#include <boost/describe/class.hpp>

#include "engine/routine/Routine.h"
#include "telemetry/SettingsUpdatedRequest.h"
#include "ui/CanvasDialog.h"

namespace engine {
class Toggle;
}

namespace Corvane {

class ClientStateBehaviour;
class VolumeController;

// The audio settings: one volume controller per group (Master, SFX, Music,
// Crowd, VO) set up from the stored values once the application has started
// its children. The background-audio toggle is never shown, but follows and
// writes the setting. Closing the dialog reports the settings when any of
// the five volumes or the toggle differs from what it opened with. Shown in
// a battle, the dialog closes when the match ends. Main thread only.
class AudioSettingsDialog : public CanvasDialog {
 public:
  engine::Ref<VolumeController> _master, _sfx, _music, _crowd, _vo;
  engine::Ref<engine::Toggle> _backgroundAudio;

  // On the template: the shown dialog, with or without the blurred
  // background; `state` is the battle hub, none outside a battle. None
  // without a dialog stack.
  engine::Ref<AudioSettingsDialog> Show(bool showBackground, engine::Ref<ClientStateBehaviour> state) const;

  // The controllers' and the toggle's values now.
  Net::BiOtherSettings CurrentSettings() const;
  const Net::BiOtherSettings& InitialSettings() const { return _initialSettings; }
  bool IsSetUp() const { return _setUp; }

 protected:
  void Start() override;
  void OnDialogDestroy() override;

 private:
  engine::Routine StartRoutine();
  void OnBackgroundAudioChanged(bool on);

  Net::BiOtherSettings _initialSettings;
  engine::Ref<ClientStateBehaviour> _state;
  bool _setUp = false;

  BOOST_DESCRIBE_CLASS(AudioSettingsDialog, (CanvasDialog),
                       (_master, _sfx, _music, _crowd, _vo, _backgroundAudio), (), ())
};

}  // namespace Corvane
