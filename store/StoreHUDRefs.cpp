/*
 * Ties the store to entering and leaving its island, and lets other screens jump to a store
 * section. Entering enables the container, logs the marketplace entry and starts a visit report;
 * leaving disables the container in portrait only. A jump waits for a StoreContainer to be found
 * and then hands over to its JumpToSection.
 */
#include "store/StoreHUDRefs.h"

#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionService.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "net/MirelleWebManager.h"
#include "store/StoreContainer.h"
#include "store/StoreService.h"
#include "telemetry/MirelleAnalytics.h"
#include "ui/DragSplitter.h"
#include "ui/HierarchyVisible.h"
#include "ui/MenuSlide.h"

ENGINE_TYPE(Corvane::StoreHUDRefs, Corvane::HUDReferences);
ENGINE_TYPE(Corvane::StoreSectionJump, engine::Behaviour);

namespace Corvane {

void StoreHUDRefs::ReferencesSet() {
  if (RefsSet) return;
  HUDReferences::ReferencesSet();
  if (DragSplitterRef && HUDCamera)
    DragSplitterRef->HorizontalTarget = HUDCamera->gameObject().GetComponent<MenuSlide>();
}

void StoreHUDRefs::OnEnterScene() {
  HUDReferences::OnEnterScene();
  if (_storeContainer) _storeContainer->SetEnabled(true);
  if (engine::Ref<MirelleAnalytics> analytics = DynamicRef<>::FindByType<MirelleAnalytics>()) {
    Mirelle::Session::SessionService* session = _sessionService.Find();
    // Without a session service the entry is logged with an empty persona id.
    analytics->LogMarketplaceEntry(session ? session->GetAuthenticator().PersonaId() : std::string());
  }
  // A report still under way blocks another; one that has ended, even for want of a store service,
  // does not.
  if (!_sendStoreVisitCoroutine || _sendStoreVisitCoroutine.done())
    if (isActiveAndEnabled()) _sendStoreVisitCoroutine = StartCoroutine(SendStoreVisit());
}

void StoreHUDRefs::OnExitScene() {
  HUDReferences::OnExitScene();
  if (_storeContainer && !_storeContainer->LandscapeMode()) _storeContainer->SetEnabled(false);
}

engine::Routine StoreHUDRefs::SendStoreVisit() {
  StoreService* store = _storeService.Find();
  if (!store) co_return;
  auto call = store->SendStoreVisit();
  co_await call->Call();
  _sendStoreVisitCoroutine = {};
}

StoreSectionJump::StoreSectionJump() : _storeContainer(DynamicRef<>::SearchByType<StoreContainer>()) {}

void StoreSectionJump::JumpToStoreSection(const std::string& section) {
  if (isActiveAndEnabled()) StartCoroutine(Jump(section));
}

// The name is taken by value, as the caller's string may be gone when the wait ends.
engine::Routine StoreSectionJump::Jump(std::string section) {
  co_await _storeContainer->Wait();
  if (engine::Ref<StoreContainer> store = _storeContainer->Value()) store->JumpToSection(section);
}

}  // namespace Corvane
