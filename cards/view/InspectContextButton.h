#pragma once

#include <functional>
#include <string>

#include <boost/describe/class.hpp>

#include "cards/view/TapToInspect.h"
#include "engine/Behaviour.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// The action button of an inspect dialog: a click of the UI button on its
// object runs Action. While its tap-to-show tooltip is enabled the button
// counts as coming soon. Main thread only.
class InspectContextButton : public engine::Behaviour {
 public:
  engine::Ref<engine::UiMeshText> Label;
  engine::Ref<UITooltip> Tooltip;

  const std::string& Text() const { return _text; }
  // The caption: the localized text of the key, or the text itself when it
  // is no key.
  void SetText(std::string text);
  void UpdateText();
  std::function<void()> Action;
  bool ComingSoon() const { return Tooltip && Tooltip->enabled(); }
  void SetComingSoon(bool value) {
    if (Tooltip) Tooltip->SetEnabled(value);
  }
  void Click() {
    if (Action) Action();
  }

 protected:
  void Awake() override;

 private:
  std::string _text;

 public:
  BOOST_DESCRIBE_CLASS(InspectContextButton, (engine::Behaviour), (Label, Tooltip), (), ())
};

}  // namespace Corvane
