/*
 * Fills text components from the text source a single time. A localizer begins in OnEnable or
 * Start, and its routine checks the font flag frame by frame before it looks up the key, so the
 * text comes from the source in force when the wait ends. UnlocalizedTextReplacer writes in Awake
 * without that wait, and the formatter rewrites the text it finds.
 */
#include "app/LocalizerMeshText.h"

#include "app/FontAssetProvider.h"
#include "common/HfnText.h"
#include "common/LocalizationSource.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/Utf8.h"

ENGINE_TYPE(Corvane::LocalizerMeshText, engine::Behaviour);
ENGINE_TYPE(Corvane::PlatformLocalizer, Corvane::LocalizerMeshText);
ENGINE_TYPE(Corvane::UnlocalizedTextReplacer, engine::Behaviour);
ENGINE_TYPE(Corvane::LocalizedMeshTextFormatter, engine::Behaviour);

namespace Corvane {

using Harrowfen::Localization::LocalizationSource;

void LocalizerMeshText::Init(const std::string& key, const std::string&) {
  StartCoroutine(Localize(engine::Ref<LocalizerMeshText>(this), key));
}

void LocalizerMeshText::Begin() {
  // Set before the routine starts, so that Start does not begin a second one after OnEnable.
  _localizing = true;
  Init(ShownKey(), {});
}

// A localizer of a template has its key when enabled: its text is set at
// once when the fonts are ready. One added by code gets its key afterwards
// and begins when it first runs.
void LocalizerMeshText::OnEnable() {
  if (!_localizing && !Key.empty()) Begin();
}

// A routine stopped by the object's hiding before the fonts were ready
// begins again when it shows.
void LocalizerMeshText::OnDisable() {
  if (!_localized) _localizing = false;
}

void LocalizerMeshText::Start() {
  if (!_localizing) Begin();
}

engine::Routine LocalizerMeshText::Localize(engine::Ref<LocalizerMeshText> self, std::string key) {
  while (!FontAssetProvider::IsFallbacksSetupDone()) co_await engine::NextFrame{};
  // The component can be destroyed during the wait, so self is tested before its first use.
  if (!self) co_return;
  self->_localized = true;
  const std::string text = LocalizationSource::GetText(key);
  engine::GameObject& go = self->gameObject();
  if (auto mesh = go.GetComponent<engine::UiMeshText>()) {
    mesh->SetText(text);
  } else if (auto world = go.GetComponent<engine::MeshText>()) {
    world->SetText(text);
  }
  // Comes last because the formatter reads back the text just set.
  if (auto formatter = go.GetComponent<LocalizedMeshTextFormatter>()) formatter->FormatMeshText();
}

void UnlocalizedTextReplacer::Awake() {
  engine::GameObject& go = gameObject();
  using namespace Harrowfen::Localization;
  if (auto ui = go.GetComponent<HfnUiMeshText>()) {
    ui->SetFromLocId(LocId);
  } else if (auto mesh = go.GetComponent<HfnMeshText>()) {
    mesh->SetFromLocId(LocId);
  } else if (auto legacy = go.GetComponent<HfnText>()) {
    legacy->SetFromLocId(LocId);
  }
}

std::string LocalizedMeshTextFormatter::Break(const std::string& text, int32_t newlineThreshold) {
  std::string out;
  int64_t count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = text.find(' ', start);
    const std::string_view word =
        std::string_view(text).substr(start, blank == std::string::npos ? std::string::npos : blank - start);
    out += word;
    // Adds characters, not bytes; the blanks between words are not counted.
    count += static_cast<int64_t>(engine::utf8::Decode(word).size());
    if (count < newlineThreshold) {
      out += ' ';
    } else {
      out += '\n';
      count = 0;
    }
    // Tested after the separator is written, so the last word, or an empty text, gets one too.
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return out;
}

// Works in place on the current text, so a second call splits its own output again and appends
// another separator. Without a text component it does nothing.
void LocalizedMeshTextFormatter::FormatMeshText() {
  engine::GameObject& go = gameObject();
  engine::Ref<engine::TextGraphic> text = go.GetComponent<engine::UiMeshText>();
  if (!text) text = go.GetComponent<engine::MeshText>();
  if (!text) return;
  text->SetText(Break(text->text(), _newlineThreshold));
}

}  // namespace Corvane
