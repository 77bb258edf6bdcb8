#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/routine/RoutineHandle.h"
#include "ui/HUDReferences.h"

class DragSplitter;

namespace Corvane {

class StoreContainer;

// The store island's HUD references: entering the island enables the store
// and reports the visit once at a time; leaving it in portrait layout
// disables the store. Main thread only.
class StoreHUDRefs : public HUDReferences {
 public:
  engine::Ref<::DragSplitter> DragSplitterRef;
  engine::Ref<StoreContainer> _storeContainer;

  void ReferencesSet() override;
  void OnEnterScene() override;
  void OnExitScene() override;

  BOOST_DESCRIBE_CLASS(StoreHUDRefs, (HUDReferences), (DragSplitterRef, _storeContainer), (), ())

 private:
  engine::Routine SendStoreVisit();

  engine::RoutineHandle _sendStoreVisitCoroutine;
};

// Jumps to a store section from other screens once the store is there.
class StoreSectionJump : public engine::Behaviour {
 public:
  StoreSectionJump();
  void JumpToStoreSection(const std::string& section);

  BOOST_DESCRIBE_CLASS(StoreSectionJump, (engine::Behaviour), (), (), ())

 private:
  engine::Routine Jump(std::string section);

  std::shared_ptr<DynamicRef<StoreContainer>> _storeContainer;
};

}  // namespace Corvane
