#pragma once

#include <memory>
#include <optional>

#include <boost/describe/class.hpp>

#include "cards/view/LoadingLayout.h"
#include "collection/CardCollectionInfo.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventInterfaces.h"

namespace Corvane {

class CardDetail;
class ClientCard;

// One collection entry of a lazy list shown as a 3D card: the card back
// while it loads, then the card turned from away to facing the viewer over
// RevealSeconds. A new entry of the same card and variant updates the view
// in place; another card or variant asks the list for a reload. An item
// without an entry, or whose card cannot be drawn, keeps Loading set (clicks
// are ignored) and loads again when next enabled. A tap on the item raises
// OnClick with its entry once its card is shown. Main thread only.
class CardLoadingLayoutItem : public engine::Behaviour,
                              public ILoadingLayoutItem,
                              public engine::IPointerClickHandler {
 public:
  static constexpr float RevealSeconds = 0.3f;

  engine::Ref<engine::GameObject> _cardBack;
  engine::Ref<engine::Transform> _cardRoot;
  bool ForceCurrentLayer = false;
  bool ShouldLoadWithoutShadow = false;
  bool Loading = true;
  engine::Event<const CardCollectionInfo&> OnClick;
  // Raised whenever an entry (or none) is set, after the item took it.
  engine::Event<> OnCardInfoSet;

  engine::Transform& CardRoot() const { return _cardRoot ? *_cardRoot : transform(); }
  const std::optional<CardCollectionInfo>& CardInfo() const { return _cardInfo; }
  void SetCardInfo(std::optional<CardCollectionInfo> info);
  // The list's own record of the entry, which may say more of the card than
  // the card info does (a derived record, as the deck editor's list hands
  // out); kept as given. None when the entry was set as a bare card info.
  void SetCardInfo(std::shared_ptr<const CardCollectionInfo> record);
  const std::shared_ptr<const CardCollectionInfo>& Record() const { return _record; }
  static bool ShouldReload(const std::optional<CardCollectionInfo>& oldInfo,
                           const std::optional<CardCollectionInfo>& newInfo);
  engine::Ref<CardDetail> View() const;

  void Preload() override;
  void LoadCanceled() override;
  engine::Routine Load() override;
  engine::Routine Unload() override;
  void UnloadQuick();
  void OnPointerClick();
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TakeCardInfo(std::optional<CardCollectionInfo> info);
  void UpdateInPlace();
  void RemoveOldCard();
  engine::Routine Reveal();
  std::optional<CardCollectionInfo> _cardInfo;
  std::shared_ptr<const CardCollectionInfo> _record;
  std::shared_ptr<ClientCard> _clientCard;
  engine::Ref<CardDetail> _view;
  bool _cardInitialized = false;

 public:
  BOOST_DESCRIBE_CLASS(CardLoadingLayoutItem, (engine::Behaviour),
                       (_cardBack, _cardRoot, ForceCurrentLayer, ShouldLoadWithoutShadow), (), ())
};

}  // namespace Corvane
