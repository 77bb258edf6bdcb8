#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Corvane {

// A drop-down list of a development screen, drawn with the debug immediate
// GUI (engine::DebugGui) each time its owner runs a GUI pass (OnGUI). A
// button opens and closes the list; the list scrolls over its items; picking
// one closes the list and reports it; a click elsewhere closes the list.
// While closed, the selected item's text shows beside the button. Main
// thread only.
class DebugDropDown : public engine::Behaviour {
 public:
  static constexpr float kRowHeight = 25.0f;

  // The item picked and its index.
  engine::Event<const std::string&, int32_t> OnChanged;
  // After a pick, and on any press that hit none of the list's buttons.
  engine::Event<> OnReset;
  // The button opened (true) or closed (false) the list.
  engine::Event<bool> OnOpenClose;

  bool AutoUpdate = false;
  bool EnabledSelection = true;
  engine::Vector2 ScrollPosition;
  engine::Rect Area{125.0f, 50.0f, 125.0f, 300.0f};
  std::vector<std::string> Items{std::string()};
  int32_t SelectedIndex = 0;  // -1: none

  [[nodiscard]] bool IsOpen() const { return _shown; }
  void OnGUI();

 protected:
  void Awake() override;

 private:
  // Hides the list and tells OnReset.
  void Close();

  bool _shown = false;
  BOOST_DESCRIBE_CLASS(DebugDropDown, (engine::Behaviour), (AutoUpdate, EnabledSelection, SelectedIndex), (),
                       ())
};

}  // namespace Corvane
