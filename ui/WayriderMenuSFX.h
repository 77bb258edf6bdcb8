#pragma once

#include <array>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "ui/HierarchyVisible.h"

namespace Corvane {

// Mutes the hero menu sounds while none of its watched hierarchies is
// visible, or while a dialog that forbids hero voice-over is on the stack.
class WayriderMenuSFX : public engine::Behaviour {
 public:
  enum class OnWhy : int32_t { Visible = 0, Dialog = 1, Count = 2 };

  std::vector<engine::Ref<HierarchyVisible>> _onWhenVisible;

  void Change(OnWhy why, bool isMuted);
  void SoundOn();
  void SoundOff();
  void OnVisibleChange(HierarchyVisible* changed);
  void OnDialogChange(const std::string* dialogName);
  bool IsMuted() const { return _isMuted; }

 protected:
  void Start() override;
  void OnDisable() override { SoundOn(); }
  void OnDestroy() override;

 private:
  std::array<bool, static_cast<std::size_t>(OnWhy::Count)> _situationFlags{};
  bool _isMuted = false;

  BOOST_DESCRIBE_CLASS(WayriderMenuSFX, (engine::Behaviour), (_onWhenVisible), (), ())
};

}  // namespace Corvane
