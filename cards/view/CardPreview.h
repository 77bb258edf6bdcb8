#pragma once

#include <boost/describe/class.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/AssetLoader.h"
#include "common/CardEnums.h"
#include "engine/Behaviour.h"
#include "ui/QualitySettingsDetector.h"

namespace engine {
class Image;
class MeshRenderer;
class MeshText;
class Material;
class Shader;
class Transform;
class UiMeshText;
}  // namespace engine

namespace Corvane {

// A flat 2D card of deck lists and store offers: a ready-made object of the
// card-previews bundle per card, variant and display mode, with a count
// badge, a warning look and a rarity glow the screens switch. Main thread
// only.
class CardPreview : public engine::Behaviour {
 public:
  enum class Mode : int32_t { Icon = 0, List = 1, IconLow = 2, ListLow = 3 };

  std::string Id;
  int32_t Rarity = 0;
  // The card's subtypes as printed; deck grids pin class cards by them.
  std::vector<SharedConstants::SubType> SubTypes;
  engine::Ref<engine::Image> BottomFrame, BottomFrameMask, Portrait, PortraitMask, TopFrame, TopFrameMask,
      WarningIcon;
  engine::Ref<engine::Transform> ManaContainer, CountGroup;
  engine::Ref<engine::UiMeshText> CountText;
  std::vector<engine::Ref<engine::GameObject>> RarityGlows;
  engine::Ref<engine::Shader> WarningMaterialShader;
  engine::Ref<engine::Material> DesaturatedBarUIMaterial;

  // The mode a request loads in: at exactly the low quality level a
  // finished (variant) card uses its low-quality form.
  static Mode ResolveMode(Mode mode, std::string_view variant,
                          QualitySettingsDetector::QualitySettingLevel quality);
  // "<id><variant>" for Icon, "<id><mode name><variant>" otherwise.
  static std::string GetAddressableName(std::string_view cardId, std::string_view variant, Mode mode);
  // The name of the preview a request loads at the current quality level.
  static std::string PreviewName(std::string_view cardId, std::string_view variant, Mode mode);
  // Loads a preview object from the card-previews bundle, in its
  // low-quality form where the quality level asks for it. Throws
  // std::runtime_error when the bundle is not open.
  static std::shared_ptr<AssetLoader::Request<engine::GameObject>> LoadCardPreview(AssetLoader& loader,
                                                                                   std::string_view cardId,
                                                                                   std::string_view variant,
                                                                                   Mode mode);

  void ShowCount(bool show);
  void SetCount(int32_t count, bool forceShow);
  // Desaturates the portrait (one copy of its material at most) and swaps
  // both frames; off restores the exact materials as authored.
  void SetWarning(bool showWarning);
  void SetRaycastTarget(bool enable);
  // Glows at Rarity; an index outside the glow list shows none.
  void TurnOnOutsideGlow();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Material> _originalPortraitMaterial, _desaturatedPortraitMaterial,
      _originalTopFrameMaterial, _originalBottomFrameMaterial;

 public:
  BOOST_DESCRIBE_CLASS(CardPreview, (engine::Behaviour),
                       (Id, Rarity, BottomFrame, BottomFrameMask, Portrait, PortraitMask, TopFrame,
                        TopFrameMask, WarningIcon, ManaContainer, CountGroup, CountText, RarityGlows,
                        WarningMaterialShader, DesaturatedBarUIMaterial),
                       (), ())
};

// A store offer's 3D portrait of a card with its mana cost, built from the
// card's template; a tap opens the card's inspect as a revealed reward card
// once the portrait has loaded. Main thread only.
class CardPortraitPreview : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshRenderer> _portrait;
  engine::Ref<engine::MeshText> _mataText;
  std::string Id;

  engine::Routine UpdateUi();
  // Nothing until the portrait has loaded.
  void ShowInspect();
  bool Loaded() const { return _loaded; }

 protected:
  void Start() override;

 private:
  bool _loaded = false;
  engine::Ref<engine::Material> _portraitCopy;

 public:
  BOOST_DESCRIBE_CLASS(CardPortraitPreview, (engine::Behaviour), (_portrait, _mataText, Id), (), ())
};

// What a deck list keeps for each previewed card.
struct CardPreviewData {
  std::string Id, Variant;
  int32_t Count = 0;
  bool HasWarning = false;
};

}  // namespace Corvane
