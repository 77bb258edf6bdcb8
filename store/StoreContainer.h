/*
 * Declares the store screen's component: references to its scene objects, the public calls that
 * refresh it or move between sections, and the coroutines and handles behind them. The catalogue
 * (_inventory) and the section objects (_storeSections) are kept apart and matched by section
 * name. Whether _sectionToggles is set decides the layout mode. The service given through
 * GiveStoreService is looked up on each fetch; without one the refresh button appears instead of
 * the content.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "net/GivenService.h"
#include "store/StoreInventory.h"
#include "store/StoreSection.h"
#include "store/StoreSkuContainer.h"

namespace Corvane {

class InventoryViewModel;
class HierarchyVisible;
class StoreHUDRefs;
class StoreService;

// The store screen: fetches the catalogue, builds one section per catalogue
// section with rows of offer tiles, keeps the catalogue fresh (purchases,
// collection changes, forced refreshes, section expiry), scrolls to
// sections and tells the inventory view model when the store was seen.
// With section toggles (landscape) one countdown is shared; without them
// each section shows its own. Main thread only.
class StoreContainer : public engine::Behaviour {
 public:
  static constexpr const char* StoreSectionSuffix = "_StoreSection";
  static constexpr const char* BundleSectionName = "Bundle";
  static constexpr const char* TimerSuffix = "_timer";

  engine::Ref<StoreHUDRefs> StoreHudRefs;
  engine::Ref<engine::GameObject> _storeContent;
  engine::Ref<StoreSection> _storeSectionPrefab;
  engine::Ref<StoreSkuContainer> _storeSkuPrefab;
  engine::Ref<StoreSkuContainer> _storeSkuBundlePrefab;
  engine::Ref<engine::Button> _refreshButton;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::GameObject> _storeCurrencyLabel;
  std::vector<std::string> _hideCurrencyLabelForSections;
  engine::Ref<HierarchyVisible> _markReadWhenVisible;
  // Seconds to wait before a look at the store counts; zero or less skips the wait.
  float _delayMarkRead = 4.0f;
  engine::Ref<SectionTimer> _curTimer;
  // When set, ViewLoad waits for the section loads and passes the viewport's height to each
  // section's PadOutRow.
  bool _expandContentToPages = false;
  engine::Ref<engine::GameObject> _sectionToggles;
  // Added to a section's depth in OnScroller; a larger value keeps an earlier section current for
  // longer.
  float _sectionPositionFudge = 0.0f;

  StoreContainer();

  // The service the catalogue is fetched from (the composition root gives it).
  void GiveStoreService(GivenService<StoreService>::Source source) { _storeService.Give(std::move(source)); }

  // Acts only while an update is pending; UpdateStore both asks for one and calls this.
  void Refresh();
  void UpdateStore();
  void ClearAndUpdateStore();
  void JumpToSection(const std::string& sectionName);
  void OnSectionButton(int32_t index);
  void OnScroller();
  void LightSectionButton(const std::string& sectionName);
  void ToggleStoreCurrencyLabel(const std::string& sectionName);
  engine::RoutineHandle SetExpireTimer(const StoreInventorySection& section, SectionTimer& target);
  void ActivateStoreRefreshButton();
  void MarkStoreAsSeen();
  void OnDialogChange(const std::string* dialogName);
  bool LandscapeMode() const { return static_cast<bool>(_sectionToggles); }

  // Empty until a first fetch succeeds; a later failed fetch leaves the old catalogue in place.
  const std::optional<StoreInventory>& Inventory() const { return _inventory; }
  // The section objects by name, in creation order.
  const std::vector<std::pair<std::string, engine::Ref<StoreSection>>>& Sections() const {
    return _storeSections;
  }
  const std::string& CurrentSectionName() const { return _currentSectionName; }
  bool ShouldUpdate() const { return _shouldUpdate; }

  BOOST_DESCRIBE_CLASS(StoreContainer, (engine::Behaviour),
                       (StoreHudRefs, _storeContent, _storeSectionPrefab, _storeSkuPrefab,
                        _storeSkuBundlePrefab, _refreshButton, _scrollRect, _storeCurrencyLabel,
                        _hideCurrencyLabelForSections, _delayMarkRead, _curTimer, _expandContentToPages,
                        _sectionToggles, _sectionPositionFudge),
                       (), ())

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine FetchRoutine();
  engine::Routine ViewLoad();
  engine::Routine SectionLoad(StoreInventorySection section, engine::Ref<StoreSection> target);
  engine::Routine MarkSeenRoutine(bool fromMadeVisible);
  void OnMadeVisible();
  engine::Ref<StoreSection> FindSection(const std::string& name) const;
  const StoreInventorySection* FindCatalogueSection(const std::string& name) const;
  void StartExpiryWatch();

  // The view model may turn up late, so coroutines wait on this first and still check the value
  // for null.
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  // Null until StartRoutine has found the view model and added its handlers.
  engine::Ref<InventoryViewModel> _subscribed;
  // OnScroller relies on the order of this list.
  std::vector<std::pair<std::string, engine::Ref<StoreSection>>> _storeSections;
  // Set when an update is asked for, cleared at the end of a ViewLoad that had a catalogue.
  bool _shouldUpdate = false;
  std::optional<StoreInventory> _inventory;
  // Empty or done when no view load is running, which is what lets Refresh start one.
  engine::RoutineHandle _refreshRoutine;
  engine::RoutineHandle _landscapeSectionTimerRoutine;
  engine::RoutineHandle _storeMainUpdateTimerRoutine;
  engine::RoutineHandle _fetchRoutine;
  // In portrait the first build ends by disabling the component, and this keeps later builds from
  // doing so.
  bool _firstTime = true;
  bool _started = false;
  // Remembers a show that came while the component was disabled; the next OnEnable uses it up.
  bool _markSeenWhenEnabled = false;
  std::vector<engine::Ref<engine::Toggle>> _sectionButtons;
  // Changes only when a jump finds the section's object.
  std::string _currentSectionName;
  // False only while LightSectionButton switches a toggle itself.
  bool _allowButtonToggles = true;
  GivenService<StoreService> _storeService{"store service"};
};

}  // namespace Corvane
