#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ListView.h"

namespace engine {
class ScrollRect;
}

namespace Corvane::UI {

class InfiniteScrollerBumper;

// The list view's tuning values in editable form; InitParam builds the
// list's record once, on first read, and returns that record afterwards.
struct SerializableListViewInitParam {
  float DistanceForRecycle0 = 300;
  float DistanceForNew0 = 200;
  float DistanceForRecycle1 = 300;
  float DistanceForNew1 = 200;
  float SmoothDumpRate = 0.3f;
  float SnapFinishThreshold = 0.01f;
  float SnapVecThreshold = 145;
  float ItemDefaultWithPaddingSize = 20;

  const engine::ListViewInitParam& InitParam();

 private:
  std::optional<engine::ListViewInitParam> _built;
};

// One way for every screen to use the virtualised list on its object: the
// item templates come from ListElementData, the screen supplies the template
// name of an index and fills each item; with a bumper mode an extra last
// item (the bumper) opens when the list is pulled past its end by more than
// the bumper's height and, released while open, runs the screen's work once
// the scroll has come to rest.
//
// With a bumper mode the list holds one item more than the screen's count,
// and the last index is always the bumper. Main thread only.
class InfiniteScrollerWrapper : public engine::Behaviour {
 public:
  enum class BumperTypes : int32_t { None = 0, Upper = 1, Lower = 2 };

  struct ElementData {
    engine::Ref<engine::GameObject> Prefab;
    // Space after the item.
    float Padding = 0;
    // Sideways start offset of the item.
    float XPosOffset = 0;
    // Item views made in advance.
    int32_t InitialPoolSize = 0;
    bool IsBumper = false;
  };

  using NameLookup = std::function<std::string(int32_t)>;
  using ItemInitializer = std::function<void(int32_t, engine::GameObject&)>;

  std::vector<ElementData> ListElementData;
  BumperTypes BumperType = BumperTypes::None;
  bool _useOverrideInitParam = false;
  SerializableListViewInitParam _initParam;

  // Any callback may be empty.
  void Init(NameLookup prefabNameLookupFunc, ItemInitializer newListItemInitializer,
            std::function<void()> onBumperTriggered, std::function<bool()> shouldShowBumper);
  void SetListItemCount(int32_t count, bool resetScrollPos = true, bool manualRefresh = false,
                        bool filterHasChanged = false);
  void OnItemSizeChanged(int32_t itemIndex);
  void ScrollToItem(int32_t itemIndex);
  engine::Ref<engine::ScrollRect> GetScrollRect() const;
  std::vector<engine::Ref<engine::ListViewItem>> ItemList() const;
  engine::Ref<engine::ListView> ListView() const { return _listView; }
  engine::Ref<InfiniteScrollerBumper> BumperInstance() const { return _bumperInstance; }

  engine::Ref<engine::ListViewItem> OnGetItemByIndex(engine::ListView& listView, int32_t index);
  void OnDragging();
  void OnEndDrag();

 protected:
  void Awake() override;

 private:
  engine::Routine BumperWaitForScrollStop();

  engine::Ref<engine::ListView> _listView;
  NameLookup _prefabNameLookupFunc;
  ItemInitializer _newItemInitializer;
  std::function<void()> _onBumperTriggered;
  std::function<bool()> _shouldShowBumper;
  std::string _bumperPrefabName;
  engine::Ref<InfiniteScrollerBumper> _bumperInstance;

  BOOST_DESCRIBE_CLASS(InfiniteScrollerWrapper, (engine::Behaviour),
                       (ListElementData, BumperType, _useOverrideInitParam, _initParam), (), ())
};

BOOST_DESCRIBE_ENUM(InfiniteScrollerWrapper::BumperTypes, None, Upper, Lower)
// A copy of the list (a dialog shown from its template) keeps its item
// templates, each pointing into the copy when it lies inside the copied tree.
BOOST_DESCRIBE_STRUCT(InfiniteScrollerWrapper::ElementData, (),
                      (Prefab, Padding, XPosOffset, InitialPoolSize, IsBumper))
// Templates set the tuning values by their names.
BOOST_DESCRIBE_STRUCT(SerializableListViewInitParam, (),
                      (DistanceForRecycle0, DistanceForNew0, DistanceForRecycle1, DistanceForNew1,
                       SmoothDumpRate, SnapFinishThreshold, SnapVecThreshold, ItemDefaultWithPaddingSize))

}  // namespace Corvane::UI
