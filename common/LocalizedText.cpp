/*
 * Gives three text components one implementation: each subscribes to the text source as it wakes,
 * shows its text again when the source changes, and unsubscribes as it is destroyed.
 */
#include "common/LocalizedText.h"

#include "common/LocalizationSource.h"
#include "engine/Application.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Harrowfen::Localization::LocalizedText, Harrowfen::Localization::HfnText);
ENGINE_TYPE(Harrowfen::Localization::LocalizedMeshText, Harrowfen::Localization::HfnMeshText);
ENGINE_TYPE(Harrowfen::Localization::LocalizedUiMeshText, Harrowfen::Localization::HfnUiMeshText);

namespace Harrowfen::Localization {

template <class Plain>
void LocalizedTextOf<Plain>::Format(std::span<const Corvane::FormatArg> args) {
  // Copied, because a later refresh needs the arguments after the caller's span may be gone.
  FormatArgs.emplace(args.begin(), args.end());
  this->SetText(_Text.Format(args));
}

template <class Plain>
void LocalizedTextOf<Plain>::RefreshText() {
  this->SetText(FormatArgs ? _Text.Format(*FormatArgs) : _Text.Text());
}

template <class Plain>
void LocalizedTextOf<Plain>::Awake() {
  Plain::Awake();
  LocalizationSource::SourceChanged().Add(this, &LocalizedTextOf::HandleSourceChanged);
  if (engine::Application::isPlaying()) RefreshText();
}

template <class Plain>
void LocalizedTextOf<Plain>::OnDestroy() {
  // Without this, a later source change would call into a destroyed component.
  LocalizationSource::SourceChanged().Remove(this, &LocalizedTextOf::HandleSourceChanged);
  Plain::OnDestroy();
}

// The member bodies are defined here only, so each base the header declares extern must be
// instantiated here.
template class LocalizedTextOf<HfnText>;
template class LocalizedTextOf<HfnMeshText>;
template class LocalizedTextOf<HfnUiMeshText>;

}  // namespace Harrowfen::Localization
