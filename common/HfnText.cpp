/*
 * Implements the localized setters once for three engine text kinds: the id is looked up in
 * LocalizationSource and the result goes to SetText.
 */
#include "common/HfnText.h"

#include "common/LocalizationSource.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Harrowfen::Localization::HfnText, engine::Text);
ENGINE_TYPE(Harrowfen::Localization::HfnMeshText, engine::MeshText);
ENGINE_TYPE(Harrowfen::Localization::HfnUiMeshText, engine::UiMeshText);

namespace Harrowfen::Localization {

template <class Kind>
void HfnTextOf<Kind>::SetFromLocId(std::string_view id) {
  this->SetText(LocalizationSource::GetText(id));
}

template <class Kind>
void HfnTextOf<Kind>::FormatFromLocId(std::string_view id, std::span<const Corvane::FormatArg> args) {
  this->SetText(Corvane::Format(LocalizationSource::GetText(id), args));
}

// The template bodies are visible only here, so another Kind needs an instantiation here and an
// extern declaration in the header.
template class HfnTextOf<engine::Text>;
template class HfnTextOf<engine::MeshText>;
template class HfnTextOf<engine::UiMeshText>;

}  // namespace Harrowfen::Localization
