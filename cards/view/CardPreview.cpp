#include "cards/view/CardPreview.h"

#include "app/Format.h"
#include "cards/view/CardDesignProperties.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

CardPreview::Mode CardPreview::ResolveMode(Mode mode, std::string_view variant,
                                           QualitySettingsDetector::QualitySettingLevel quality) {
  if (quality != QualitySettingsDetector::QualitySettingLevel::LowQuality || variant.empty()) return mode;
  if (mode == Mode::List) return Mode::ListLow;
  if (mode == Mode::Icon) return Mode::IconLow;
  return mode;
}

std::string CardPreview::GetAddressableName(std::string_view cardId, std::string_view variant, Mode mode) {
  if (mode == Mode::Icon) return std::string(cardId) + std::string(variant);
  const char* name = mode == Mode::List ? "List" : mode == Mode::IconLow ? "IconLow" : "ListLow";
  return Format("{0}{1}{2}", std::string(cardId), std::string(name), std::string(variant));
}

void CardPreview::Awake() {
  if (TopFrame) _originalTopFrameMaterial = TopFrame->material();
  if (BottomFrame) _originalBottomFrameMaterial = BottomFrame->material();
}

void CardPreview::OnDestroy() {
  if (_desaturatedPortraitMaterial)
    engine::Destroy(engine::Ref<engine::Object>(_desaturatedPortraitMaterial));
}

void CardPreview::ShowCount(bool show) {
  if (CountGroup) CountGroup->gameObject().SetActive(show);
}

void CardPreview::SetCount(int32_t count, bool forceShow) {
  ShowCount(count > 1 || forceShow);
  if (CountText) CountText->SetText(Format("x{0}", count));
}

void CardPreview::SetWarning(bool showWarning) {
  if (WarningIcon) {
    WarningIcon->gameObject().SetActive(showWarning);
    WarningIcon->SetEnabled(showWarning);
  }
  if (!Portrait) return;
  if (!_originalPortraitMaterial) _originalPortraitMaterial = Portrait->material();
  if (!showWarning) {
    Portrait->SetMaterial(_originalPortraitMaterial);
    if (TopFrame) TopFrame->SetMaterial(_originalTopFrameMaterial);
    if (BottomFrame) BottomFrame->SetMaterial(_originalBottomFrameMaterial);
    return;
  }
  if (!_desaturatedPortraitMaterial && _originalPortraitMaterial) {
    _desaturatedPortraitMaterial = engine::Material::Create(*_originalPortraitMaterial);
    _desaturatedPortraitMaterial->SetName(Format("{0} (instance)", _originalPortraitMaterial->name()));
  }
  if (!_desaturatedPortraitMaterial) return;
  Portrait->SetMaterial(_desaturatedPortraitMaterial);
  const int32_t saturation = CardDesignProperties::ids().desaturationVariableShaderId;
  if (!_desaturatedPortraitMaterial->HasProperty(saturation) && WarningMaterialShader) {
    _desaturatedPortraitMaterial->SetShader(WarningMaterialShader);
  }
  if (_desaturatedPortraitMaterial->HasProperty(saturation))
    _desaturatedPortraitMaterial->SetFloat(saturation, 1.0f);
  if (DesaturatedBarUIMaterial) {
    if (TopFrame) TopFrame->SetMaterial(DesaturatedBarUIMaterial);
    if (BottomFrame) BottomFrame->SetMaterial(DesaturatedBarUIMaterial);
  }
}

void CardPreview::SetRaycastTarget(bool enable) {
  for (const auto& image :
       {BottomFrame, BottomFrameMask, Portrait, PortraitMask, TopFrame, TopFrameMask, WarningIcon}) {
    if (image) image->SetRaycastTarget(enable);
  }
}

void CardPreview::TurnOnOutsideGlow() {
  if (Rarity < 0 || static_cast<std::size_t>(Rarity) >= RarityGlows.size()) return;
  if (RarityGlows[static_cast<std::size_t>(Rarity)])
    RarityGlows[static_cast<std::size_t>(Rarity)]->SetActive(true);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CardPreview, engine::Behaviour);
