/*
 * Gives each dialog its own filter view and shows dialogs from a template.
 */
#include "collection/CollectionFilterDialog.h"

#include "collection/CollectionFilterView.h"
#include "engine/TypeRegistration.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::CollectionFilterDialog, CanvasDialog);

namespace Corvane {

CollectionFilterDialog::CollectionFilterDialog() : _filter(std::make_unique<CollectionFilterView>()) {}
// Defined where CollectionFilterView is complete, which deleting it through the unique_ptr
// requires.
CollectionFilterDialog::~CollectionFilterDialog() = default;

engine::Ref<CollectionFilterDialog> CollectionFilterDialog::Show(
    const CollectionFilterDialog& dialogTemplate) {
  return ShowOnAppStack(dialogTemplate, true);
}

}  // namespace Corvane
