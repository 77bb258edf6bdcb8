#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/scene/hero/FaceFxTarget.h"
#include "engine/Behaviour.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class AnimationClip;
class Animator;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Corvane {

// The facial channels, in their fixed order.
// Kept out of formatting: clang-format 14 re-indents this continued macro
// differently on each run.
// clang-format off
#define CORVANE_FACE_CHANNELS(X) \
  X(Jaw_Right) X(LipSeal) X(LUprLip_Up) X(RUprLip_Up) X(LUprLip_Dn) X(RUprLip_Dn) X(LLwrLip_Up) X(RLwrLip_Up) \
  X(LLwrLip_Dn) X(RLwrLip_Dn) X(LMouth) X(Jaw_Left) X(RMouth) X(LBlink) X(RBlink) X(RBlow)           \
  X(LBlow) X(LSmile) X(RSmile) X(REyeWide) X(LEyeWide) X(LMouthCurl) X(Jaw_Open) X(RMouthCurl)       \
  X(LLowerLid) X(RLowerLid) X(LCheekIn) X(RCheekIn) X(Narrow) X(Wide) X(Brows_Squeeze) X(BrowsMid_Dn) \
  X(BrowsMid_Up) X(LBrow_Dn) X(RBrow_Dn) X(RBrowOut_Up) X(LBrowOut_Up) X(LFrown) X(RFrown) X(Teeth_Up) \
  X(ToungeOut) X(ToungeOpen) X(LSneer) X(RSneer) X(LSquint) X(RSquint)
// clang-format on

// A hero's face moving with its voice. 46 facial channels (float fields
// named like the poses, 0..1) are set from a facial clip per spoken line and
// written every late frame into the face mesh's blend shapes (0..100), whose
// names are "<prefix>.<channel>".
//
// Timing: the clip runs on its own until its voice start time, then the voice
// is posted; while the audio layer reports the voice active, the clip time
// follows the voice's play position; when it is not (or no longer) active the
// clip runs out to its end. A timeline's face track drives the same state in
// cinematic mode; PlayAnimation drives it with the component's own state
// machine and calls back with true when the animation was stopped or
// replaced, with false when it completed.
//
// A voice whose reported length is not positive (0, or -1 for one that plays
// until stopped) cannot pace a face: it is logged once and stopped, and the
// clip runs out by its own length.
//
// Main thread only: the audio layer delivers its callbacks on the main
// thread between frames, so the voice fields need no lock.
class CharacterFaceFx : public engine::Behaviour, public IFaceFxTarget {
 public:
  enum class play_state_enum { READY = 0, PRE_AUDIO = 1, AUDIO_SYNC = 2, POST_AUDIO = 3 };
  enum class MorphBlendType { Replace = 0, Additive = 1, Blend = 2 };
  using FinishedAction = std::function<void(bool stopped)>;
  static constexpr std::size_t kChannelCount = 46;

  std::string _soundEvent;  // lower-cased
  std::string animation_name;
  play_state_enum play_state = play_state_enum::READY;
  engine::Ref<engine::SkinnedMeshRenderer> MorphRenderer;
  float audio_start_time = 0.0f;  // clip time (s) at which the voice starts

#define CORVANE_FACE_FIELD(n) float n = 0.0f;
  CORVANE_FACE_CHANNELS(CORVANE_FACE_FIELD)
#undef CORVANE_FACE_FIELD

  static const std::array<std::string_view, kChannelCount>& morphTargets();
  std::vector<float> AudioStartTimes;  // voice start of each clip of Conversations, by position
  std::vector<engine::Ref<engine::AnimationClip>> Conversations;          // sampled onto the channels
  std::vector<engine::Ref<engine::AnimationClip>> KeyFrameConversations;  // played on "FacialAnimation"
  bool _soundActive = false;
  float _soundTime = 0.0f;  // play position / duration: a fraction, not seconds
  float _animationTime = 0.0f;
  float _blendAmount = 0.0f;
  float _soundDuration = 0.0f;  // milliseconds
  uint32_t _currentSoundEvId = 0;
  FinishedAction _finishedAction;
  FinishedAction _prepareAborted;
  engine::RoutineHandle StartPlayCouroutine;
  std::vector<std::string> FBCNames;
  int32_t _numEventsPerformed = 0;
  engine::Ref<engine::AnimationClip> _currentAnimation;
  bool isKeyFrame = false;
  bool _cinematicMode = false;
  engine::Ref<engine::Animator> _animator;
  int32_t _facialLayer = -1;
  std::unordered_map<std::string, int32_t> _morphTargets;  // channel name -> blend shape index

  // ---- queries ----
  bool IsPlaying() const { return play_state != play_state_enum::READY; }
  bool IsPlaying(std::string_view name) const { return animation_name == name; }
  std::string GetCurrentAnimation() const { return IsPlaying() ? animation_name : std::string(); }
  float GetCurrentAnimationLength() const;
  float GetEvalTime() const { return _animationTime; }
  bool IsFBCAnimation(std::string_view animationName) const;
  bool GetAnimationInfo(std::string_view animName, float& length, float& soundStart) const override;

  // ---- timeline driving ----
  bool CinematicMode() const { return _cinematicMode; }
  void SetCinematicMode(bool on) override { _cinematicMode = on; }
  void SetCurrentAnimation(std::string_view animName) override;
  void UpdateAnimation(float evalTime, bool triggerAnimEvents, float amount) override;
  void Reset(bool forceInstant) override;

  // ---- direct play ----
  void PlayAnimation(std::string animName, std::string soundEvent, FinishedAction finishedAction);
  void StopAnimation();
  void StopCurrentRunning();

  // ---- mesh ----
  void SetMorphValue(std::string_view morphName, float val, MorphBlendType blendType);
  void PlayMorphAnims();
  void ResetMorphValues(bool forceInstant);

  // ---- voice ----
  void PlayAudioFunction();
  void OnSoundEvent(engine::AudioCallbackType type, const engine::AudioCallbackInfo& info,
                    std::string_view anim_name);

  float* Channel(std::string_view name);

  BOOST_DESCRIBE_CLASS(CharacterFaceFx, (engine::Behaviour),
                       (MorphRenderer, Jaw_Right, LipSeal, LUprLip_Up, RUprLip_Up, LUprLip_Dn, RUprLip_Dn,
                        LLwrLip_Up, RLwrLip_Up, LLwrLip_Dn, RLwrLip_Dn, LMouth, Jaw_Left, RMouth, LBlink,
                        RBlink, RBlow, LBlow, LSmile, RSmile, REyeWide, LEyeWide, LMouthCurl, Jaw_Open,
                        RMouthCurl, LLowerLid, RLowerLid, LCheekIn, RCheekIn, Narrow, Wide, Brows_Squeeze,
                        BrowsMid_Dn, BrowsMid_Up, LBrow_Dn, RBrow_Dn, RBrowOut_Up, LBrowOut_Up, LFrown,
                        RFrown, Teeth_Up, ToungeOut, ToungeOpen, LSneer, RSneer, LSquint, RSquint,
                        AudioStartTimes, Conversations),
                       (), ())

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Routine PlayAnimationCoroutine(std::string animName, std::string soundEvent);
  engine::Routine StopAnimationCoroutine();
  void Finish(bool stopped);
};

}  // namespace Corvane
