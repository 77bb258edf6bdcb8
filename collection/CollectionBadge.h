#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

class CardCollectionViewModel;
template <class T>
class DynamicRef;

// Lights while the player owns a card still marked new. An update asked
// for while the badge is inactive runs when it is next enabled; a faulted
// owned list leaves the badge as it was. Main thread only.
class CollectionBadge : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _badgeIcon;
  engine::Ref<engine::TextGraphic> _badgeLabel;

  CollectionBadge();
  ~CollectionBadge() override;
  void UpdateNewCards();

  BOOST_DESCRIBE_CLASS(CollectionBadge, (engine::Behaviour), (_badgeIcon, _badgeLabel), (), ())

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine BadgeRoutine();

  std::shared_ptr<DynamicRef<CardCollectionViewModel>> _cardCollectionViewModel;
  engine::Ref<CardCollectionViewModel> _subscribed;
  bool _shouldUpdate = true;
};

}  // namespace Corvane
