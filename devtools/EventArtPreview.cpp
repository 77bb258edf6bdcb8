/*
 * Shows one event's pictures and name at a time and keeps the dropdown in step with them. Start
 * fills the dropdown and shows the first pack; SetEvent and the next and previous steps all go
 * through Reload, which brings the index into range before using it.
 */
#include "devtools/EventArtPreview.h"

#include "devtools/DevelopmentOnly.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::EventTextureMapping, engine::DataAsset);
ENGINE_TYPE(Corvane::EventArtPreview, engine::Behaviour);

namespace Corvane {

// With count 3, a step of 1 from 2 gives 0 and a step of -1 from 0 gives 2. Longer jumps drop the
// remainder: 1 plus 5 also gives 0.
int32_t EventArtPreview::Step(int32_t index, int32_t step, int32_t count) {
  if (count <= 0) return 0;
  // Adding in 64 bits keeps two large int32_t values from overflowing.
  const int64_t next = static_cast<int64_t>(index) + step;
  if (next >= count) return 0;
  if (next < 0) return count - 1;
  return static_cast<int32_t>(next);
}

void EventArtPreview::Awake() { (void)KeepInDevelopmentBuild(*this); }

void EventArtPreview::Start() {
  if (!Mapping) return;
  if (Dropdown) {
    std::vector<std::string> names;
    for (const TexturePack& pack : Mapping->TexturePacks) names.push_back(pack.Name);
    Dropdown->AddOptions(names);
  }
  SetEvent(0);
}

void EventArtPreview::SetEvent(int32_t value) {
  _index = value;
  Reload(0);
}

void EventArtPreview::Reload(int32_t value) {
  if (!Mapping || Mapping->TexturePacks.empty()) return;
  const int32_t count = static_cast<int32_t>(Mapping->TexturePacks.size());
  _index = Step(_index, value, count);
  const TexturePack& pack = Mapping->TexturePacks[static_cast<size_t>(_index)];
  auto show = [](const engine::Ref<engine::Image>& image, const engine::Ref<engine::Sprite>& sprite) {
    if (image) image->SetSprite(sprite);
  };
  show(BackgroundImage, pack.Background);
  show(TopImage, pack.Background);
  show(MainMenuImage, pack.MainMenu);
  show(HeroSelectionImage, pack.HeroSelection);
  show(FullBackgroundImage, pack.FullBackground);
  for (const auto& text : NameTexts) {
    if (text) text->SetText(pack.Name);
  }
  // Setting the value without notifying keeps this update from coming back as a new selection.
  if (Dropdown) Dropdown->SetValueWithoutNotify(_index);
}

}  // namespace Corvane
