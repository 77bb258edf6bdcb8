#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/MirelleAudioEvent.h"
#include "engine/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace Corvane {

// Where a button is pressed, which decides its click sound.
enum class UIContext : int32_t {
  Default = 0,
  InspectForge = 1,
  InspectStore = 2,
  StoreSkuSoldOut = 3,
  StoreSkuPurchaseSound = 4
};
BOOST_DESCRIBE_ENUM(UIContext, Default, InspectForge, InspectStore, StoreSkuSoldOut, StoreSkuPurchaseSound)

// A button's click sound by context, with the Default entry as fallback.
class ButtonSoundByContext : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _button;
  std::unordered_map<UIContext, MirelleAudioEvent> _clickAudioByContext;
  UIContext Context = UIContext::Default;

  void Click();

 protected:
  void Start() override;
  void OnDestroy() override;

  BOOST_DESCRIBE_CLASS(ButtonSoundByContext, (engine::Behaviour), (_button, Context), (), ())
};

namespace Battle {
// A battle scene's sound: silent while the battle scene is hidden.
class BattleSceneAudio : public engine::Behaviour {
 public:
  void Play(const MirelleAudioEvent& e);
};
}  // namespace Battle

// Sound entry points for UI wiring on one object.
class AudioHelper : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollRect> _scrollRect;

  void PostEventByString(const std::string& eventName) { PostEvent(eventName); }
  void PostEvent(const std::string& eventName);
  // Posts only when this object has no toggle or its toggle is on.
  void PostEventToggleOn(const std::string& eventName);
  void PostEventByTrigger(const MirelleAudioEvent& e) { PostEvent(e); }
  void PostEvent(const MirelleAudioEvent& e);
  // Offers the label to the remote sound events of this object and its
  // active children, then to those of its parents, in that order.
  void PostEventByLabel(const std::string& label);
  // The scroll view's position changed: the scroll-speed parameter follows
  // the largest change and falls back to 0 two frames after scrolling stops;
  // a re-laid-out content changes nothing.
  void UIScrollbarRTPCCall(engine::Vector2 value);

 private:
  engine::Routine SettleCheck();

  std::optional<engine::Vector2> _prevScrollPosition;
  engine::Rect _previousScrollRectSize{};
  bool _didScroll = false;

  BOOST_DESCRIBE_CLASS(AudioHelper, (engine::Behaviour), (_scrollRect, PostEventByLabel), (), ())
};

}  // namespace Corvane
