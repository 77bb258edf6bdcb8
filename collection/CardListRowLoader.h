#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "collection/CardListEntries.h"
#include "collection/CardListRow.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane {

class ICardListViewModel;
template <class T>
class DynamicRef;
namespace UI {
class InfiniteScrollerWrapper;
}

// Feeds the collection's grouped card list into the virtualised scroller: a
// header per group and rows of the row template's slot count below it. It
// rebuilds when the view model reports a change (at once while enabled,
// else when next enabled); the scroll position goes back to the start when
// the sort, ownership or finish choice changed, or always while
// _alwaysRebuildCardList is set. A failed list shows _errorContent and keeps
// the entries. Main thread only.
class CardListRowLoader : public engine::Behaviour {
 public:
  static constexpr const char* CardGroupBannerNamePrefix = "bannerGroupName_";

  engine::Ref<CardListRow> _rowTemplate;
  engine::Ref<engine::GameObject> _content, _errorContent;
  engine::Ref<UI::InfiniteScrollerWrapper> _scrollerWrapper;
  std::string _rowTemplateName = "CardListRow", _headerTemplateName = "CollectionBanner";
  bool _alwaysRebuildCardList = true;
  bool _shownItemsManualRefresh = false;
  bool _disableAfterStartup = false;

  CardListRowLoader();
  ~CardListRowLoader() override;

  bool IsInitialized() const { return _isInitialized; }
  bool IsInvalidated() const { return _invalidated; }
  const std::vector<CardListData>& Entries() const { return _entries.Entries(); }
  void MarkUiInvalidated();
  void UpdateUi();
  void UpdateShownItems();
  std::string GetTemplateNameForElement(int32_t index) const;
  void InitCollectionTemplate(int32_t index, engine::GameObject& item);

  BOOST_DESCRIBE_CLASS(CardListRowLoader, (engine::Behaviour),
                       (_rowTemplate, _content, _errorContent, _scrollerWrapper, _rowTemplateName,
                        _headerTemplateName, _alwaysRebuildCardList, _shownItemsManualRefresh,
                        _disableAfterStartup),
                       (), ())

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  engine::Routine Rebuild();
  void Bind(const CardListData& entry, engine::GameObject& item, bool rebind);

  CardListEntries _entries;
  std::shared_ptr<DynamicRef<ICardListViewModel>> _viewModel;
  engine::Ref<ICardListViewModel> _subscribed;
  engine::RoutineHandle _updateUiRoutine;
  bool _isInitialized = false;
  bool _invalidated = true;
  bool _started = false;
};

}  // namespace Corvane
