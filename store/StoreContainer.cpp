/*
 * Runs the store screen as coroutines around two handles: a fetch that puts the catalogue in
 * _inventory, and a view load that waits for that fetch and then builds or reuses section objects
 * and offer tiles. Purchases, collection changes and forced refreshes set _shouldUpdate and call
 * Refresh, which does nothing unless the flag is set and the component is active. A view load that
 * had a catalogue clears the flag; one without leaves it set, so that a later Refresh tries again.
 * Toggles, scrolling and other screens all move between sections through JumpToSection.
 */
#include "store/StoreContainer.h"

#include <algorithm>
#include <limits>

#include "common/App.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "common/Utils.h"
#include "engine/Instantiate.h"
#include "engine/Screen.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Canvas.h"
#include "net/GatewayConfiguration.h"
#include "rewards/InventoryViewModel.h"
#include "store/InsufficientFundsDialog.h"
#include "store/StoreHUDRefs.h"
#include "store/StoreService.h"
#include "store/StoreWidgets.h"
#include "ui/HierarchyVisible.h"

ENGINE_TYPE(Corvane::StoreContainer, engine::Behaviour);

namespace Corvane {

namespace {

constexpr const char* kStoreContainerTag = "StoreContainer";

using Harrowfen::Localization::LocalizationSource;

// The vertical position of t in the local space of the scroll view.
float YIn(const engine::Transform& space, const engine::Transform& t) {
  return space.InverseTransformPoint(t.position()).y;
}

}  // namespace

StoreContainer::StoreContainer() : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

void StoreContainer::Start() {
  // From here on OnEnable may refresh; the first build is left to StartRoutine, once its waits are
  // over.
  _started = true;
  StartCoroutine(StartRoutine());
}

void StoreContainer::OnEnable() {
  // The island shows the store before it enables it (portrait layout): the
  // look that made it visible starts counting now.
  if (_markSeenWhenEnabled) {
    _markSeenWhenEnabled = false;
    StartCoroutine(MarkSeenRoutine(true));
  }
  if (_started) Refresh();
}

void StoreContainer::OnMadeVisible() {
  if (isActiveAndEnabled()) {
    StartCoroutine(MarkSeenRoutine(true));
  } else {
    _markSeenWhenEnabled = true;
  }
}

engine::Routine StoreContainer::StartRoutine() {
  // Hooked before the first wait, so that a show during start-up still counts as a look at the
  // store.
  if (_markReadWhenVisible)
    _markReadWhenVisible->OnShown.Add(this, [this](HierarchyVisible*) { OnMadeVisible(); });
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await GatewayConfiguration::IsReady();
  if (StoreHudRefs) StoreHudRefs->OnEnterSceneEvent.Add(this, [this] { Refresh(); });
  // The insufficient-funds dialog asks for the section that sells a currency.
  InsufficientFundsDialog::StoreSectionRequested.Add(
      this, [this](const std::string& name) { JumpToSection(name); });
  co_await _inventoryViewModel->Wait();
  // Kept so that OnDestroy takes the handlers off the same object they were added to.
  _subscribed = _inventoryViewModel->Value();
  if (_subscribed) {
    _subscribed->CollectionInventoryUpdated.Add(this, [this] { UpdateStore(); });
    _subscribed->OnPurchaseUpdated.Add(this, [this] { UpdateStore(); });
    _subscribed->OnStoreRefresh.Add(this, [this] { ClearAndUpdateStore(); });
  }
  if (LandscapeMode()) {
    _sectionButtons = _sectionToggles->GetComponentsInChildren<engine::Toggle>(true);
    for (const engine::Ref<engine::Toggle>& toggle : _sectionButtons) {
      // A toggle's game object bears the name of its section. The handler belongs to the toggle it
      // points to, so a raw pointer is enough.
      engine::Toggle* raw = toggle.get();
      toggle->onValueChanged.Add(this, [this, raw](bool on) {
        if (on && _allowButtonToggles) JumpToSection(raw->gameObject().name());
      });
    }
  }
  _shouldUpdate = true;
  UpdateStore();
}

// The handlers capture this, and the static StoreSectionRequested outlives the store, so each
// subscription made in StartRoutine has to be undone here.
void StoreContainer::OnDestroy() {
  if (_markReadWhenVisible) _markReadWhenVisible->OnShown.RemoveAll(this);
  if (StoreHudRefs) StoreHudRefs->OnEnterSceneEvent.RemoveAll(this);
  InsufficientFundsDialog::StoreSectionRequested.RemoveAll(this);
  if (_subscribed) {
    _subscribed->CollectionInventoryUpdated.RemoveAll(this);
    _subscribed->OnPurchaseUpdated.RemoveAll(this);
    _subscribed->OnStoreRefresh.RemoveAll(this);
  }
  for (const engine::Ref<engine::Toggle>& toggle : _sectionButtons)
    if (toggle) toggle->onValueChanged.RemoveAll(this);
}

// Both guards leave _shouldUpdate as it is, so an update asked for while the store is disabled is
// carried out by a later OnEnable.
void StoreContainer::Refresh() {
  if (!_shouldUpdate) return;
  if (!isActiveAndEnabled()) return;
  // The fetch starts first because ViewLoad waits on the handle in _fetchRoutine. A view load
  // still running is not doubled.
  _fetchRoutine = StartCoroutine(FetchRoutine());
  if (!_refreshRoutine || _refreshRoutine.done()) _refreshRoutine = StartCoroutine(ViewLoad());
}

void StoreContainer::UpdateStore() {
  _shouldUpdate = true;
  Refresh();
}

void StoreContainer::ClearAndUpdateStore() {
  for (auto& [name, section] : _storeSections)
    if (section) engine::Object::Destroy(engine::Ref<engine::Object>(&section->gameObject()));
  _storeSections.clear();
  // Stopping has to come before Refresh, whose new coroutines would otherwise be stopped too. The
  // emptied _refreshRoutine lets Refresh start a new view load at once.
  StopAllCoroutines();
  _refreshRoutine = {};
  _fetchRoutine = {};
  _landscapeSectionTimerRoutine = {};
  _storeMainUpdateTimerRoutine = {};
  _shouldUpdate = true;
  Refresh();
}

// Ends either with the catalogue stored and passed on, or with the refresh button in place of the
// content. A failure leaves the previous _inventory untouched.
engine::Routine StoreContainer::FetchRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  StoreService* store = _storeService.Find();
  if (!store) {
    ActivateStoreRefreshButton();
    co_return;
  }
  auto call = store->GetStoreInventory();
  bool failed = false;
  try {
    co_await call->Call();
  } catch (const std::exception& e) {
    // A reply that cannot be read is a failed call like any other.
    Tolvar::Log::Error(kStoreContainerTag,
                       std::string("The store's catalogue could not be read: ") + e.what());
    failed = true;
  }
  if (failed || call->IsError) {
    ActivateStoreRefreshButton();
    co_return;
  }
  _inventory = call->Response.Payload;
  // This wait is part of the fetch, so a ViewLoad waiting on it builds its tiles after
  // StoreReceived has run, if there is a view model.
  co_await _inventoryViewModel->Wait();
  if (engine::Ref<InventoryViewModel> model = _inventoryViewModel->Value()) model->StoreReceived(*_inventory);
  StartExpiryWatch();
}

// Watches only the earliest expiry: with Expires of 0, 5000 and 3000 it is set for 3000, as values
// below 1 mean no expiry. When it fires, the refresh button replaces the content; the watch itself
// fetches nothing.
void StoreContainer::StartExpiryWatch() {
  int64_t earliest = std::numeric_limits<int64_t>::max();
  for (const StoreInventorySection& s : _inventory->Sections)
    if (s.Expires >= 1) earliest = std::min(earliest, s.Expires);
  // The old watch is stopped even when nothing in the new catalogue expires, or it would later
  // hide fresh content.
  if (_storeMainUpdateTimerRoutine) StopCoroutine(_storeMainUpdateTimerRoutine);
  _storeMainUpdateTimerRoutine = {};
  if (earliest == std::numeric_limits<int64_t>::max()) return;  // nothing expires
  _storeMainUpdateTimerRoutine = StartCoroutine(
      Utils::CallAfterExpireTime(static_cast<double>(earliest), [this] { ActivateStoreRefreshButton(); }));
}

engine::Routine StoreContainer::ViewLoad() {
  co_await Tolvar::App::IsDoneStartingChildren();
  // A copy of the handle: this load waits for the fetch that is current now, even if a later
  // Refresh puts another in _fetchRoutine.
  const engine::RoutineHandle fetch = _fetchRoutine;
  engine::EnumPtr fetched = engine::Until([fetch] { return !fetch.running(); });
  co_await fetched;
  // A view load that finds no catalogue ends like any other, so that the
  // next update can build the store once a fetch succeeds.
  if (!_inventory) {
    _refreshRoutine = {};
    co_return;
  }
  if (_refreshButton) _refreshButton->gameObject().SetActive(false);
  StoreWidgets::Show(_storeContent, true);

  // Worked on as a copy, because a fetch that ends while this routine waits for the section loads
  // replaces _inventory.
  const StoreInventory inventory = *_inventory;
  std::vector<engine::RoutineHandle> loads;
  for (const StoreInventorySection& section : inventory.Sections) {
    if (section.StoreSkus.empty()) continue;
    engine::Ref<StoreSection> target = FindSection(section.Name);
    if (!target && _storeSectionPrefab && _storeContent) {
      target = engine::Instantiate(*_storeSectionPrefab, &_storeContent->transform());
      target->gameObject().SetActive(true);
      // The header's text key is the name plus the suffix, such as Bundle_StoreSection.
      target->SetHeader(LocalizationSource::GetText(section.Name + StoreSectionSuffix));
      _storeSections.emplace_back(section.Name, target);
    }
    // The load runs on the section object, so destroying the section ends it.
    if (target) loads.push_back(target->StartCoroutine(SectionLoad(section, target)));
  }
  auto kept = [&](const std::string& name) {
    return std::any_of(inventory.Sections.begin(), inventory.Sections.end(),
                       [&](const StoreInventorySection& s) { return s.Name == name; });
  };
  // Drops sections the catalogue no longer names and entries whose object is gone. Erasing yields
  // the next position, so the iterator is advanced only past kept entries.
  for (auto it = _storeSections.begin(); it != _storeSections.end();) {
    if (kept(it->first) && it->second) {
      ++it;
      continue;
    }
    if (it->second) engine::Object::Destroy(engine::Ref<engine::Object>(&it->second->gameObject()));
    it = _storeSections.erase(it);
  }
  if (_expandContentToPages && _scrollRect) {
    // Each SectionLoad ends with ResetPadding when pages are expanded, so padding has to wait
    // until the loads are over.
    for (const engine::RoutineHandle& load : loads) {
      engine::EnumPtr loaded = engine::Until([load] { return !load.running(); });
      co_await loaded;
    }
    engine::Canvas::ForceUpdateCanvases();
    const engine::Ref<engine::RectTransform> mask =
        _scrollRect->viewport ? _scrollRect->viewport
                              : _scrollRect->gameObject().GetComponent<engine::RectTransform>();
    if (mask)
      for (auto& [name, section] : _storeSections)
        if (section) section->PadOutRow(mask->rect().height);
  }
  for (const engine::Ref<engine::Toggle>& toggle : _sectionButtons)
    if (toggle) toggle->gameObject().SetActive(kept(toggle->gameObject().name()));
  if (_firstTime) {
    _firstTime = false;
    if (LandscapeMode()) {
      if (!inventory.Sections.empty()) JumpToSection(inventory.Sections.front().Name);
    } else {
      // The flag is cleared before the store is switched off, so that enabling it again does not
      // fetch the same catalogue once more.
      _refreshRoutine = {};
      _shouldUpdate = false;
      SetEnabled(false);  // enabled again when the island is entered
      co_return;
    }
  } else if (LandscapeMode()) {
    // Going to the current section again restores its position after the rebuild and restarts the
    // shared countdown with the new expiry.
    JumpToSection(_currentSectionName);
  }
  _refreshRoutine = {};
  _shouldUpdate = false;
}

// Fills the section row by row, reusing tiles from an earlier load. The parameters are taken by
// value because the coroutine suspends and may outlive the caller's variables.
engine::Routine StoreContainer::SectionLoad(StoreInventorySection section, engine::Ref<StoreSection> target) {
  if (!LandscapeMode() && section.Expires > 0 && target->SectionTimerRef)
    SetExpireTimer(section, *target->SectionTimerRef);
  // Taken from the screen's shape, not from LandscapeMode, which tells whether section toggles
  // exist. At 1080 by 1920 the Bundle section uses bundle tiles; at 1920 by 1080, or on a square
  // screen, default ones.
  const bool landscape = engine::Screen::width() >= engine::Screen::height();
  const auto type = section.Name == BundleSectionName && !landscape
                        ? StoreSkuContainer::SkuContainerType::Bundle
                        : StoreSkuContainer::SkuContainerType::Default;
  const engine::Ref<StoreSkuContainer>& tileTemplate =
      type == StoreSkuContainer::SkuContainerType::Bundle ? _storeSkuBundlePrefab : _storeSkuPrefab;
  for (std::size_t r = 0; r < section.StoreSkus.size(); ++r) {
    engine::Ref<engine::GameObject> row = target->SectionRowInstance(static_cast<int32_t>(r));
    if (!row) break;
    row->SetActive(true);
    std::vector<engine::Ref<StoreSkuContainer>> reusable;
    for (int32_t c = 0; c < row->transform().childCount(); ++c) {
      engine::Ref<StoreSkuContainer> tile =
          row->transform().GetChild(c).gameObject().GetComponent<StoreSkuContainer>();
      if (!tile) continue;
      if (tile->SkuType == type) {
        reusable.push_back(tile);
      } else {
        engine::Object::DestroyImmediate(tile);
      }
    }
    const std::vector<StoreSku>& offers = section.StoreSkus[r];
    for (std::size_t i = 0; i < offers.size(); ++i) {
      engine::Ref<StoreSkuContainer> tile;
      // With three reusable tiles, two offers fill the first two and the loop further down hides
      // the third; four offers reuse all three and create one.
      if (i < reusable.size()) {
        tile = reusable[i];
      } else if (tileTemplate) {
        tile = engine::Instantiate(*tileTemplate, &row->transform());
      }
      if (!tile) break;
      tile->gameObject().SetActive(true);
      // The fill runs on the tile, so that a tile destroyed meanwhile stops it.
      const engine::RoutineHandle fill = tile->StartCoroutine(tile->SetStoreData(offers[i]));
      // Tiles fill one after another: the next offer begins when this fill has ended.
      engine::EnumPtr filled = engine::Until([fill] { return !fill.running(); });
      co_await filled;
      if (!row) co_return;  // the section went while the tile filled
    }
    for (std::size_t i = offers.size(); i < reusable.size(); ++i)
      if (reusable[i]) reusable[i]->gameObject().SetActive(false);
    if (row->transform().childCount() == 0) engine::Object::Destroy(row);
  }
  target->SetMaxUsedRowInstances(static_cast<int32_t>(section.StoreSkus.size()));
  if (_expandContentToPages) target->ResetPadding();
  if (target->transform().childCount() == 0)
    engine::Object::Destroy(engine::Ref<engine::Object>(&target->gameObject()));
}

// An entry whose object is gone counts as not found, so that ViewLoad creates the section anew.
engine::Ref<StoreSection> StoreContainer::FindSection(const std::string& name) const {
  for (const auto& [n, section] : _storeSections)
    if (n == name && section) return section;
  return {};
}

// The pointer leads into _inventory, so it must not be kept across a wait or a new fetch.
const StoreInventorySection* StoreContainer::FindCatalogueSection(const std::string& name) const {
  if (!_inventory) return nullptr;
  for (const StoreInventorySection& s : _inventory->Sections)
    if (s.Name == name) return &s;
  return nullptr;
}

// The button and the landscape countdown need only the name and the catalogue; scrolling and
// _currentSectionName also need the section object, so a jump to an unbuilt section changes
// neither.
void StoreContainer::JumpToSection(const std::string& sectionName) {
  const StoreInventorySection* section = FindCatalogueSection(sectionName);
  LightSectionButton(sectionName);
  float offset = 0;
  if (!LandscapeMode() && StoreHudRefs && StoreHudRefs->TopHudObj) {
    if (auto bar = StoreHudRefs->TopHudObj->GetComponent<engine::RectTransform>())
      offset = -2 * bar->rect().height;
  }
  if (engine::Ref<StoreSection> target = FindSection(sectionName)) {
    // Positions and heights are read below, so pending layout changes have to be applied first.
    engine::Canvas::ForceUpdateCanvases();
    ToggleStoreCurrencyLabel(sectionName);
    engine::Transform* parent = target->transform().parent();
    auto content = parent ? parent->gameObject().GetComponent<engine::RectTransform>()
                          : engine::Ref<engine::RectTransform>();
    auto rect = target->gameObject().GetComponent<engine::RectTransform>();
    if (content && _scrollRect) {
      const engine::Transform& space = _scrollRect->transform();
      // Measuring both points in the scroll view's space makes their difference the section's
      // depth in the content. With the parent at 0, the section at -900, a height of 400 and an
      // offset of -120 (a top bar 60 high), the result is -120 + 900 - 200 = 580.
      const float yP = YIn(space, *parent);
      const float yS = YIn(space, target->transform());
      const float h = rect ? rect->rect().height : 0.0f;
      engine::Vector2 pos = content->anchoredPosition();
      pos.y = offset + (yP - yS) - h / 2;
      content->SetAnchoredPosition(pos);
    }
    _currentSectionName = sectionName;
  }
  if (!LandscapeMode()) return;
  if (_landscapeSectionTimerRoutine) StopCoroutine(_landscapeSectionTimerRoutine);
  _landscapeSectionTimerRoutine = {};
  // A section without an expiry hides the shared timer, which would otherwise go on showing the
  // last section's time.
  if (!section || section->Expires < 1 || !_curTimer) {
    if (_curTimer) _curTimer->gameObject().SetActive(false);
    return;
  }
  _landscapeSectionTimerRoutine = SetExpireTimer(*section, *_curTimer);
}

// The index counts the catalogue's sections, including those without offers.
void StoreContainer::OnSectionButton(int32_t index) {
  if (!_inventory || index < 0 || static_cast<std::size_t>(index) >= _inventory->Sections.size()) return;
  JumpToSection(_inventory->Sections[index].Name);
}

void StoreContainer::OnScroller() {
  if (!_scrollRect || !_scrollRect->content) return;
  const float y = _scrollRect->content->anchoredPosition().y;
  // The first section in creation order whose depth plus the fudge exceeds the scroll offset wins.
  // With a fudge of 100 and sections at 0 and -800, an offset of 300 fails 300 < 100 but passes
  // 300 < 900, so the second is chosen.
  for (const auto& [name, section] : _storeSections) {
    if (!section) continue;
    const float v = section->transform().localPosition().y;
    if (y < _sectionPositionFudge - v) {
      if (name != _currentSectionName) JumpToSection(name);
      return;
    }
  }
}

void StoreContainer::LightSectionButton(const std::string& sectionName) {
  for (const engine::Ref<engine::Toggle>& toggle : _sectionButtons) {
    if (!toggle || toggle->gameObject().name() != sectionName || toggle->isOn()) continue;
    // Switching the toggle can raise onValueChanged, whose handler would call JumpToSection a
    // second time; the flag keeps it quiet for this change.
    _allowButtonToggles = false;
    toggle->SetIsOn(true);
    _allowButtonToggles = true;
    return;
  }
}

void StoreContainer::ToggleStoreCurrencyLabel(const std::string& sectionName) {
  if (!LandscapeMode() || !_storeCurrencyLabel) return;
  const auto& hidden = _hideCurrencyLabelForSections;
  _storeCurrencyLabel->SetActive(std::find(hidden.begin(), hidden.end(), sectionName) == hidden.end());
}

// The label's text key is the name plus the suffix, such as Bundle_timer. The callback holds its
// own text reference and checks it, as the text may go while the countdown runs.
engine::RoutineHandle StoreContainer::SetExpireTimer(const StoreInventorySection& section,
                                                     SectionTimer& target) {
  target.gameObject().SetActive(true);
  engine::Ref<engine::TextGraphic> text = target.TimerText;
  return target.StartCoroutine(Utils::UpdateTimer(
      LocalizationSource::GetText(section.Name + TimerSuffix), static_cast<double>(section.Expires),
      [text](const std::string& t) {
        if (text) text->SetText(t);
      },
      nullptr, false));
}

// Button and content take turns; ViewLoad swaps them back once it has a catalogue.
void StoreContainer::ActivateStoreRefreshButton() {
  if (_refreshButton) _refreshButton->gameObject().SetActive(true);
  StoreWidgets::Show(_storeContent, false);
}

void StoreContainer::MarkStoreAsSeen() {
  if (isActiveAndEnabled()) StartCoroutine(MarkSeenRoutine(false));
}

// Only a null name leads to a refresh, and Refresh still does nothing unless an update is pending.
void StoreContainer::OnDialogChange(const std::string* dialogName) {
  if (!dialogName && isActiveAndEnabled()) Refresh();
}

// MarkStoreAsSeen reports the view without a delay, while becoming visible counts only if the
// store is still visible after the delay.
engine::Routine StoreContainer::MarkSeenRoutine(bool fromMadeVisible) {
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> model = _inventoryViewModel->Value();
  if (!model) co_return;
  // The button is up after a failed fetch or an expiry, so looking at the store also tries to
  // update it.
  if (_refreshButton && _refreshButton->gameObject().activeSelf()) UpdateStore();
  if (!fromMadeVisible) {
    model->StoreViewed();
    co_return;
  }
  if (_delayMarkRead > 0) co_await engine::Seconds{_delayMarkRead};
  // The view model is looked up again, since it may have gone during the delay.
  if (!_markReadWhenVisible || _markReadWhenVisible->IsVisible())
    if (engine::Ref<InventoryViewModel> now = _inventoryViewModel->Value()) now->StoreViewed();
}

}  // namespace Corvane
