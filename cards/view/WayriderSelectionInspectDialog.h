#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "cards/view/WayriderTooltip.h"
#include "collection/CollectionResponse.h"
#include "engine/GameObject.h"
#include "platform/graph/Blackboard.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

// The hero inspect dialog around its panel: opened for a hero id in the
// menus (background blurred) or for a hero's live blackboard in battle (its
// own backdrop hidden). It is not drawn until the panel has finished
// filling. Main thread only.
class WayriderSelectionInspectDialog : public CanvasDialog {
 public:
  static constexpr const char* WindowCloseSoundEvent = "ui_global_window_close";
  static constexpr const char* WindowOpenSoundEvent = "ui_global_button_genericSelect";

  engine::Ref<WayriderTooltip> _wayriderTooltip;
  engine::Ref<engine::GameObject> _background;

  // What Show and ShowInBattle set on the instance the dialog stack shows.
  void Present(std::string wrId, engine::Ref<platform::graph::Blackboard> blackboard, bool inBattle);
  void InitToolTip();
  // The panel shows the given signature cards; then the panel fills again.
  void SetSignaturesCards(std::vector<CollectionResponse> signatureCards);
  // Hidden from now until the panel reports it is no longer loading.
  engine::Routine HideUntilLoaded();
  bool WaitingForContent() const { return _waiting; }
  void Dismiss() override;

 protected:
  void Start() override;

 private:
  static void Post(const char* soundEvent);
  std::string _wrId;
  engine::Ref<platform::graph::Blackboard> _wrBlackBoard;
  bool _waiting = false;

 public:
  BOOST_DESCRIBE_CLASS(WayriderSelectionInspectDialog, (CanvasDialog), (_wayriderTooltip, _background), (),
                       ())
};

}  // namespace Corvane
