#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Event.h"
#include "ui/HUDReferences.h"

class DragSplitter;

namespace Corvane {

class CardListRowLoader;

// The collection island's references: its card list loader runs only while
// the island is the current one, and a horizontal drag on the collection
// moves between the hub's islands.
class CollectionHUDRefs : public HUDReferences {
 public:
  std::vector<engine::Ref<::DragSplitter>> _dragSplitters;
  engine::Ref<CardListRowLoader> _cardListRowLoader;
  engine::Event<> OnEnterSceneCallback, OnExitSceneCallback;

  void ReferencesSet() override;
  void OnEnterScene() override;
  void OnExitScene() override;

  BOOST_DESCRIBE_CLASS(CollectionHUDRefs, (HUDReferences), (_dragSplitters, _cardListRowLoader), (), ())
};

}  // namespace Corvane
