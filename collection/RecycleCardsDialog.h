#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "cards/view/CardPreview.h"
#include "collection/CraftingInfo.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "net/ApiResponse.h"
#include "net/webmanager/WebCall.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

// Lists the copies a recycle would take and recycles them on confirm. The
// confirm button works only once the listing has come in; a listing that
// fails closes the dialog. After a recycle the dialog waits under the
// rewards dialog and closes when it is on top again. Its routines run on
// the application object and check after each wait that the dialog still
// exists. Main thread only.
class RecycleCardsDialog : public CanvasDialog {
 public:
  using ListingCall = std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<CraftingInfo>>>;

  engine::Ref<engine::GameObject> _loadingIcon;
  engine::Ref<engine::GameObject> _deckEditCardSlot;
  engine::Ref<engine::Transform> _gridLayoutGroup;
  engine::Ref<engine::Button> _confirmButton;

  // On the template: the shown instance, listing through the unstarted call.
  engine::Ref<RecycleCardsDialog> Show(ListingCall request) const;
  void Init(ListingCall request);
  void InspectCard(const CardPreviewData& card);
  void ConfirmPressed();
  void Close(const std::string* dialogName);
  const std::vector<CardPreviewData>& Listed() const { return _listed; }
  bool Listing() const { return _listing; }

  BOOST_DESCRIBE_CLASS(RecycleCardsDialog, (CanvasDialog),
                       (_loadingIcon, _deckEditCardSlot, _gridLayoutGroup, _confirmButton), (), ())

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Routine ShowPreview(engine::Ref<RecycleCardsDialog> dialog, ListingCall request);
  static engine::Routine RecycleAll(engine::Ref<RecycleCardsDialog> dialog);
  void SetConfirmable(bool on);

  std::vector<CardPreviewData> _listed;
  std::vector<engine::Ref<engine::GameObject>> _slots;
  bool _listing = false;
  bool _listenedToStack = false;
};

// Shown while the player holds copies that can be recycled; a press opens
// the recycle dialog.
class RecycleButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _button;

  void OnRecycleButtonClick();
  void OnCraftingInfoUpdated();
  void EnableButton(bool setEnabled);

  BOOST_DESCRIBE_CLASS(RecycleButton, (engine::Behaviour), (_button), (), ())

 protected:
  // The button on the shown object calls OnRecycleButtonClick.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine RefreshUi();
  engine::Routine PreviewRecycleRoutine();

  bool _invalidated = true;
  bool _subscribedOnce = false;
};

}  // namespace Corvane
