#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/routine/RoutineHandle.h"
#include "net/GivenService.h"
#include "ui/HUDReferences.h"

class DragSplitter;

namespace Mirelle::Session {
class SessionService;
}

namespace Corvane {

class StoreContainer;
class StoreService;

// The store island's HUD references: entering the island enables the store
// and reports the visit once at a time; leaving it in portrait layout
// disables the store. Main thread only.
class StoreHUDRefs : public HUDReferences {
 public:
  engine::Ref<::DragSplitter> DragSplitterRef;
  engine::Ref<StoreContainer> _storeContainer;

  // The store's visits go to the store service; the marketplace entry names
  // the session's persona (the composition root gives both).
  void GiveStoreService(GivenService<StoreService>::Source source) { _storeService.Give(std::move(source)); }
  void GiveSessionService(GivenService<Mirelle::Session::SessionService>::Source source) {
    _sessionService.Give(std::move(source));
  }

  void ReferencesSet() override;
  void OnEnterScene() override;
  void OnExitScene() override;

  BOOST_DESCRIBE_CLASS(StoreHUDRefs, (HUDReferences), (DragSplitterRef, _storeContainer), (), ())

 private:
  engine::Routine SendStoreVisit();

  engine::RoutineHandle _sendStoreVisitCoroutine;
  GivenService<StoreService> _storeService{"store service"};
  GivenService<Mirelle::Session::SessionService> _sessionService{"session service"};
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
