/*
 * Names and loads the flat card previews, switches their looks, and fills a store offer's portrait
 * from a card template. A preview's name takes two steps: the quality level may turn the mode into
 * its low form, then id, mode and variant are joined. The warning look swaps materials on a live
 * preview and relies on the authored ones having been kept before the first swap. The offer's
 * portrait is filled by a routine begun in Start, and its inspect stays shut until that routine
 * has got through.
 */
#include "cards/view/CardPreview.h"

#include "cards/view/BlackboardReads.h"
#include "cards/view/CardDesignProperties.h"
#include "cards/view/CardMaterialSets.h"
#include "cards/view/ICardPools.h"
#include "cards/view/InspectBuilder.h"
#include "cards/view/InspectViewDialog.h"
#include "common/App.h"
#include "common/Format.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueTypeRegistration.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonTraits.h"
#include "platform/json/RunObjectJson.h"
#include "rewards/RewardContext.h"

namespace Corvane {

CardPreview::Mode CardPreview::ResolveMode(Mode mode, std::string_view variant,
                                           QualitySettingsDetector::QualitySettingLevel quality) {
  // Only exactly LowQuality counts: Invalid, which stands for no detector, and VeryLowQuality keep
  // the full form. A plain card keeps its mode at every level.
  if (quality != QualitySettingsDetector::QualitySettingLevel::LowQuality || variant.empty()) return mode;
  if (mode == Mode::List) return Mode::ListLow;
  if (mode == Mode::Icon) return Mode::IconLow;
  // The low modes come back as they are, so resolving a mode twice does no harm.
  return mode;
}

std::string CardPreview::GetAddressableName(std::string_view cardId, std::string_view variant, Mode mode) {
  if (mode == Mode::Icon) return std::string(cardId) + std::string(variant);
  // Icon has returned already, so the last branch is ListLow. Card "abc" in "Foil" gives
  // "abcListLowFoil" here and "abcFoil" as Icon.
  const char* name = mode == Mode::List ? "List" : mode == Mode::IconLow ? "IconLow" : "ListLow";
  return Format("{0}{1}{2}", std::string(cardId), std::string(name), std::string(variant));
}

// Keeps the frames' authored materials while no warning has replaced them; SetWarning(false) puts
// these back.
void CardPreview::Awake() {
  if (TopFrame) _originalTopFrameMaterial = TopFrame->material();
  if (BottomFrame) _originalBottomFrameMaterial = BottomFrame->material();
}

// The desaturated copy is the one material this preview creates itself, so it is the one destroyed
// here; the authored ones are left alone.
void CardPreview::OnDestroy() {
  if (_desaturatedPortraitMaterial)
    engine::Destroy(engine::Ref<engine::Object>(_desaturatedPortraitMaterial));
}

void CardPreview::ShowCount(bool show) {
  if (CountGroup) CountGroup->gameObject().SetActive(show);
}

void CardPreview::SetCount(int32_t count, bool forceShow) {
  // A count of 1 or less hides the badge unless forced, yet the text is written either way: 0
  // gives a hidden "x0".
  ShowCount(count > 1 || forceShow);
  if (CountText) CountText->SetText(Format("x{0}", count));
}

void CardPreview::SetWarning(bool showWarning) {
  if (WarningIcon) {
    WarningIcon->gameObject().SetActive(showWarning);
    WarningIcon->SetEnabled(showWarning);
  }
  if (!Portrait) return;
  // Kept once, before the first swap. Reading it again during a warning would take the desaturated
  // copy for the original, and switching off could no longer restore the portrait.
  if (!_originalPortraitMaterial) _originalPortraitMaterial = Portrait->material();
  if (!showWarning) {
    Portrait->SetMaterial(_originalPortraitMaterial);
    if (TopFrame) TopFrame->SetMaterial(_originalTopFrameMaterial);
    if (BottomFrame) BottomFrame->SetMaterial(_originalBottomFrameMaterial);
    return;
  }
  // Made on the first warning and reused for later ones, so switching back and forth creates no
  // further materials.
  if (!_desaturatedPortraitMaterial && _originalPortraitMaterial) {
    _desaturatedPortraitMaterial = engine::Material::Create(*_originalPortraitMaterial);
    _desaturatedPortraitMaterial->SetName(Format("{0} (instance)", _originalPortraitMaterial->name()));
  }
  // With no portrait material to copy, the portrait and both frames stay as they are; only the
  // icon has changed.
  if (!_desaturatedPortraitMaterial) return;
  Portrait->SetMaterial(_desaturatedPortraitMaterial);
  const int32_t saturation = CardDesignProperties::ids().desaturationVariableShaderId;
  // The copy keeps its own shader if that can desaturate. Otherwise the warning shader is tried,
  // and the property is tested again below because the shader may be unset or lack it too.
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
  // Only switches a glow on; one lit earlier for another rarity stays lit.
  if (Rarity < 0 || static_cast<std::size_t>(Rarity) >= RarityGlows.size()) return;
  if (RarityGlows[static_cast<std::size_t>(Rarity)])
    RarityGlows[static_cast<std::size_t>(Rarity)]->SetActive(true);
}

// Reads the quality level anew on each call, so a changed setting affects the next load but not
// previews already loaded.
std::string CardPreview::PreviewName(std::string_view cardId, std::string_view variant, Mode mode) {
  return GetAddressableName(cardId, variant,
                            ResolveMode(mode, variant, CardMaterialSets::CurrentQualityLevel()));
}

std::shared_ptr<AssetLoader::Request<engine::GameObject>> CardPreview::LoadCardPreview(
    AssetLoader& loader, std::string_view cardId, std::string_view variant, Mode mode) {
  return loader.LoadAsync<engine::GameObject>(AssetLoader::MirelleAssetBundle::CardPreviews,
                                              PreviewName(cardId, variant, mode));
}

// The id has to be set before Start runs; with an empty one nothing loads until UpdateUi is run by
// other code.
void CardPortraitPreview::Start() {
  if (!Id.empty()) StartCoroutine(UpdateUi());
}

engine::Routine CardPortraitPreview::UpdateUi() {
  if (Tolvar::App::Instance()) {
    engine::Routine started = Tolvar::App::IsDoneStartingChildren();
    co_await started;
  }
  ICardPools* pools = ICardPools::Current();
  // Leaves _loaded false, so ShowInspect goes on doing nothing; a missing template below ends the
  // same way.
  if (!pools) co_return;
  auto request = std::make_shared<CardLoadResult>();
  // The pools share the result object, and Done alone tells that it is filled, hence the wait
  // frame by frame after this call returns.
  co_await pools->TryGetCard(Id, request);
  while (!request->Done) co_await engine::NextFrame();
  auto bb = request->Template ? request->Template->GetComponent<platform::graph::Blackboard>()
                              : engine::Ref<platform::graph::Blackboard>();
  if (!bb) {
    Tolvar::Log::Error("CardPreview", "No card template for the portrait of " + Id);
    co_return;
  }
  if (_portrait) {
    const engine::Ref<engine::Material>* portrait =
        bb->GetValue<engine::Ref<engine::Material>>("PortraitImage");
    if (portrait && *portrait) {
      // A repeated run replaces the earlier copy, which this object made and so must destroy.
      if (_portraitCopy) engine::Destroy(engine::Ref<engine::Object>(_portraitCopy.get()));
      // The renderer gets its own copy, so changes made to it do not reach the template's
      // material.
      _portraitCopy = engine::Material::Create(**portrait);
      _portrait->SetSharedMaterial(_portraitCopy);
    }
  }
  if (_mataText) {
    const int32_t* mana = bb->GetValue<int32_t>("ManaCost");
    _mataText->SetText(std::to_string(mana ? *mana : 0));
  }
  // Also reached when the template has no portrait or mana value: inspecting needs the template to
  // be found, not its art.
  _loaded = true;
}

void CardPortraitPreview::ShowInspect() {
  if (!_loaded) return;
  auto context = InspectBuilder::CardInspect(std::make_shared<RewardContext>(Id, 0, "", 0));
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  // Running on the app, where there is one, keeps the dialog's routine from depending on this
  // preview's object staying active.
  engine::Behaviour* host = app ? static_cast<engine::Behaviour*>(app.get()) : this;
  if (host->isActiveAndEnabled())
    host->StartCoroutine(InspectViewDialog::OpenRoutine(std::move(context), nullptr, true));
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CardPreview, engine::Behaviour);
ENGINE_TYPE(Corvane::CardPortraitPreview, engine::Behaviour);
// A card template's portrait ("PortraitImage").
GRAPH_VALUE_TYPE(engine::Ref<engine::Material>, "Material");
