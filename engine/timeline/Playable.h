#pragma once

#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Object;
class PlayableDirector;

// What a playable is told on one evaluated frame: the timeline's time, the
// change since the previous evaluation (negative when scrubbed backwards)
// and the director that plays it.
struct FrameData {
  double time = 0.0;
  double deltaTime = 0.0;
  PlayableDirector* director = nullptr;
};

class PlayableBehaviour;

// One input of a mixer: the clip's playable and its weight on this frame
// (0 outside the clip, ramping through its ease-in and ease-out).
struct PlayableInput {
  std::shared_ptr<PlayableBehaviour> behaviour;
  float weight = 0.0f;
};

// A node of a playing timeline: a clip's playable or a track's mixer. The
// director makes them when it builds its graph (Play or Evaluate), calls
// OnGraphStart once, ProcessFrame on each mixer every evaluated frame (its
// inputs hold that frame's weights), and OnPlayableDestroy on each when the
// graph goes (Stop, a new asset, the director's destruction). Main thread.
class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnGraphStart() {}
  virtual void OnPlayableDestroy() {}
  // binding: the object the director binds to the track, or null.
  virtual void ProcessFrame(const FrameData& frame, Object* binding) {
    (void)frame;
    (void)binding;
  }

  std::vector<PlayableInput> inputs;  // a mixer's clips, in the track's clip order
  double duration = 0.0;              // seconds; a mixer's is its track's end
};

// What a clip holds: it makes the clip's playable for one graph. owner is
// the director's object.
class PlayableAsset {
 public:
  virtual ~PlayableAsset() = default;
  virtual std::shared_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& director,
                                                            GameObject& owner) = 0;
  // The natural length in seconds, used when a clip is made for the asset.
  virtual double duration() const { return 1.0; }
};

}  // namespace engine
