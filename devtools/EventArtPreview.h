#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/DataAsset.h"

namespace engine {
class Dropdown;
class Image;
class Sprite;
class TextGraphic;
}  // namespace engine

namespace Corvane {

// The art of one event: its name and its pictures.
struct TexturePack {
  std::string Name;
  engine::Ref<engine::Sprite> Background, MainMenu, HeroSelection, FullBackground;
};

// The event texture packs, in order (set in code: a pack is no field type
// of the template reader).
class EventTextureMapping : public engine::DataAsset {
 public:
  std::vector<TexturePack> TexturePacks;
};
BOOST_DESCRIBE_STRUCT(EventTextureMapping, (engine::DataAsset), ())

// A test-scene tool that shows one event's art after another. Steps wrap
// around: past the last pack to the first, before the first to the last.
// Nothing happens without a mapping (or with an empty one).
class EventArtPreview : public engine::Behaviour {
 public:
  engine::Ref<EventTextureMapping> Mapping;
  std::vector<engine::Ref<engine::TextGraphic>> NameTexts;
  engine::Ref<engine::Image> BackgroundImage, TopImage, MainMenuImage, HeroSelectionImage,
      FullBackgroundImage;
  engine::Ref<engine::Dropdown> Dropdown;

  int32_t CurrentIndex() const { return _index; }
  // The index a step from index leads to among count packs.
  [[nodiscard]] static int32_t Step(int32_t index, int32_t step, int32_t count);

  void SetEvent(int32_t value);
  void LoadNext() { Reload(1); }
  void LoadPrevious() { Reload(-1); }
  void Reload(int32_t value);

 protected:
  void Awake() override;
  void Start() override;

 private:
  int32_t _index = 0;
  BOOST_DESCRIBE_CLASS(EventArtPreview, (engine::Behaviour),
                       (Mapping, NameTexts, BackgroundImage, TopImage, MainMenuImage, HeroSelectionImage,
                        FullBackgroundImage, Dropdown),
                       (), ())
};

}  // namespace Corvane
