#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class RectTransform;
class ScrollRect;

// One item view of a ListView: the index it shows and the template it came
// from. Views are re-used by template name once their index scrolls away.
class ListViewItem : public Behaviour {
 public:
  int32_t ItemIndex = -1;
  std::string TemplateName;

  BOOST_DESCRIBE_CLASS(ListViewItem, (Behaviour), (ItemIndex, TemplateName), (), ())
};

// Tuning of a ListView. Distances are in canvas units beyond the viewport's
// edges; ItemDefaultWithPaddingSize is the size assumed for an item that has
// not been made yet. The smoothing and snapping values are kept for callers
// that read them; this list has no snapping.
struct ListViewInitParam {
  float DistanceForRecycle0 = 300;
  float DistanceForNew0 = 200;
  float DistanceForRecycle1 = 300;
  float DistanceForNew1 = 200;
  float SmoothDumpRate = 0.3f;
  float SnapFinishThreshold = 0.01f;
  float SnapVecThreshold = 145;
  float ItemDefaultWithPaddingSize = 20;
};

// A vertical, virtualised list on a scroll view: it asks a provider for the
// item view of an index only while that index lies within the viewport
// (plus DistanceForNew0 above and below), lays the items out from the top of
// the scroll view's content downwards (item i below item i-1 and its
// padding, moved sideways by its template's x offset) and puts views that
// left the range back into a pool per template name. A shown item's
// vertical anchors and pivot are set to its top edge (its height kept), so
// a template anchored at its centre still lies where the list puts it.
//
// Rules:
// - The content's anchored y is the scrolled distance from the top (0 at the
//   top, growing as the list scrolls down); the content's height is the sum
//   of every item's size. An item's size is its rectangle's height plus its
//   template's padding when its view was last made or resized, else
//   ItemDefaultWithPaddingSize (an estimate: the content grows or shrinks as
//   views are made).
// - The provider gets (list, index) and returns a view made by
//   NewListViewItem, or none: an index without a view takes the default
//   size and shows nothing.
// - Changing the count keeps shown views whose index still exists unless the
//   scroll position is reset; RefreshAllShownItem asks the provider again for
//   every shown index.
// - onDragging runs at every drag step and onEndDrag at the end of a drag
//   of the scroll view, after the scroll view has moved.
// Main thread only.
class ListView : public Behaviour, public IDragHandler, public IEndDragHandler {
 public:
  using ItemProvider = std::function<Ref<ListViewItem>(ListView&, int32_t)>;

  // The scroll view moved by this list; the one on the same object when unset.
  Ref<ScrollRect> scrollRect;
  std::function<void()> onDragging;
  std::function<void()> onEndDrag;

  // Registers prefab as the template of its name. initialPoolSize views are
  // made at once, inactive. A second template of one name replaces the first.
  void AddTemplate(Ref<GameObject> prefab, float padding, int32_t initialPoolSize, float xOffset);
  void InitListView(int32_t count, ItemProvider provider, std::optional<ListViewInitParam> param = {});
  // A view of the named template, from the pool or made anew under the
  // content; none for an unknown name.
  Ref<ListViewItem> NewListViewItem(const std::string& templateName);
  // A negative count is taken as 0.
  void SetListItemCount(int32_t count, bool resetScrollPos = true);
  void RefreshAllShownItem();
  // Re-measures the view of index (when shown) and lays the list out again.
  void OnItemSizeChanged(int32_t index);
  // Scrolls so that the item's top stands offset below the viewport's top,
  // clamped to the content; an index out of range does nothing.
  void MovePanelToItemIndex(int32_t index, float offset);
  // Re-computes the shown range after the scroll view moved by itself.
  void UpdateListView();

  int32_t ItemTotalCount() const { return count_; }
  // The shown views, by rising index.
  std::vector<Ref<ListViewItem>> ItemList() const;
  // The view shown for index, or none.
  Ref<ListViewItem> GetShownItemByIndex(int32_t index) const;
  RectTransform* ContainerTrans() const;
  float ViewPortSize() const;
  // The top of item index below the content's top (0 for index 0).
  float ItemTop(int32_t index) const;
  // Height plus padding, measured or estimated.
  float ItemSize(int32_t index) const;
  const ListViewInitParam& InitParam() const { return param_; }
  bool IsInitialized() const { return initialized_; }

  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct TemplateInfo {
    Ref<GameObject> prefab;
    float padding = 0;
    float xOffset = 0;
    std::vector<Ref<ListViewItem>> pool;
  };
  void Recycle(int32_t index);
  void Layout();
  void Measure(int32_t index, const ListViewItem& item);

  ListViewInitParam param_;
  ItemProvider provider_;
  bool initialized_ = false;
  int32_t count_ = 0;
  std::unordered_map<std::string, TemplateInfo> templates_;
  std::unordered_map<int32_t, float> sizes_;
  std::unordered_map<int32_t, Ref<ListViewItem>> shown_;
  float lastScroll_ = 0;
  bool laying_ = false;

  BOOST_DESCRIBE_CLASS(ListView, (Behaviour), (scrollRect), (), ())
};

}  // namespace engine
