#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/Behaviour.h"
#include "engine/ui/TextGraphic.h"
#include "progression/quests/ForgeResponse.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

class ForgeQuestManager;
class ForgeViewModel;
class IInspectContext;

// One offered forge option for the selector: the option and the inspect
// view of its item, whose choose control (absent for the active option)
// selects it on the server without waiting.
class ForgeOptionContext {
 public:
  ForgeOptionContext(ForgeQuestManager* man, ForgeOptionResponse data);

  void Choose();

  ForgeOptionResponse Data;
  std::shared_ptr<IInspectContext> InspectContext;
  bool HasChooseAction() const { return !Data.Active; }

 private:
  std::shared_ptr<DynamicRef<ForgeViewModel>> _forgeViewModel;
};

// One option widget of the selector: the item, its name and its goal as
// "0/<goal>". A tap opens the item's inspect view, one at a time.
class ForgeOption : public engine::Behaviour {
 public:
  // Over the dialogs' canvases (100) and under the toasts' (200).
  static constexpr int32_t OverTheDialogsSortingOrder = 150;

  engine::Ref<engine::Transform> Container;
  engine::Ref<engine::TextGraphic> Label, CostLabel;
  float _inspectLandscapeZoom = 1.4f;

  void Setup(std::shared_ptr<ForgeOptionContext> context);
  void Click();
  bool IsInspecting() const { return _isInspecting; }
  const std::shared_ptr<ForgeOptionContext>& Context() const { return _context; }

 protected:
  // A tap on the widget inspects its item.
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine LoadItem();
  engine::Routine InspectRoutine();

  std::shared_ptr<ForgeOptionContext> _context;
  bool _isInspecting = false;

  BOOST_DESCRIBE_CLASS(ForgeOption, (engine::Behaviour), (), (),
                       (Container, Label, CostLabel, _inspectLandscapeZoom))
};

// The forge selector: every offered option with its item, name and goal.
// Closing it also closes the quest dialog; the HUD manager dismisses it when
// a selection lands. Main thread only.
class ForgeView : public CanvasDialog {
 public:
  engine::Ref<engine::Transform> _selectorContainer;
  engine::Ref<ForgeOption> _optionPrefab;
  engine::Ref<engine::GameObject> _closeButton;

  // On the template: a new filled instance with the dimmed background.
  engine::Ref<ForgeView> Show(engine::Ref<ForgeQuestManager> parent,
                              std::vector<std::shared_ptr<ForgeOptionContext>> data) const;
  void DisableCloseButton();
  void DismissForgeAndQuestDialogs();
  const std::vector<engine::Ref<ForgeOption>>& Options() const { return _options; }

 protected:
  // The close control closes the selector and the quest dialog.
  void Awake() override;

 private:
  void Fill();

  engine::Ref<ForgeQuestManager> _parent;
  std::vector<std::shared_ptr<ForgeOptionContext>> _data;
  std::vector<engine::Ref<ForgeOption>> _options;

  BOOST_DESCRIBE_CLASS(ForgeView, (CanvasDialog), (), (), (_selectorContainer, _optionPrefab, _closeButton))
};

}  // namespace Corvane
