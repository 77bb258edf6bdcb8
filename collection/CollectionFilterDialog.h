#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "ui/CanvasDialog.h"

namespace Corvane {

class CollectionFilterView;

// The dialog form of a card list's pop-up filter panel: shown on the dialog
// stack with a background; its panel lives and dies with it. Main thread
// only.
class CollectionFilterDialog : public CanvasDialog {
 public:
  CollectionFilterDialog();
  ~CollectionFilterDialog() override;

  // The shown dialog; none without a dialog stack.
  static engine::Ref<CollectionFilterDialog> Show(const CollectionFilterDialog& dialogTemplate);
  CollectionFilterView& Filter() { return *_filter; }

 private:
  std::unique_ptr<CollectionFilterView> _filter;

  BOOST_DESCRIBE_CLASS(CollectionFilterDialog, (CanvasDialog), (), (), ())
};

}  // namespace Corvane
