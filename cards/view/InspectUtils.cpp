/*
 * Turns tooltip records into filled tooltip objects and also builds single card and artifact
 * previews. CreateTooltips filters the records, takes an object for each from a cache or a loaded
 * template, and starts PopulateTooltip on it. That fill either writes a text or, for records with
 * a card list, goes through CreateTooltipPreview and RequestCard. The template list and the two
 * loader hooks are static state shared by all callers; the list must be filled before tooltips can
 * be made without a cache.
 */
#include "cards/view/InspectUtils.h"

#include "app/AssetLoader.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientCard.h"
#include "battle/state/KeywordsUtils.h"
#include "battle/state/TooltipModel.h"
#include "cards/view/ArtifactCard.h"
#include "cards/view/CardFaceTexts.h"
#include "cards/view/CardInspectPreferences.h"
#include "cards/view/CardMaterialSets.h"
#include "cards/view/CardPreview.h"
#include "cards/view/ICardPools.h"
#include "cards/view/TooltipCache.h"
#include "cards/view/TooltipTextView.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Waits.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {
// A missing map, a missing key and a null list all give null, so callers need one test. The list
// still belongs to the record, which must outlive the use of the pointer.
const std::vector<std::string>* DataList(const TooltipModel& record, const std::string& key) {
  if (!record.Data) return nullptr;
  auto it = record.Data->find(key);
  return it == record.Data->end() || !it->second ? nullptr : it->second.get();
}

// Hosts the fills: they outlive the caller's step (the application object
// in the running client).
engine::Behaviour* FillHost(engine::Transform* parent, engine::GameObject* tooltip) {
  // The search starts at the tooltip itself and goes up through its parents; inactive behaviours
  // are in the result too, hence the test in the loop. With null, CreateTooltips starts no fill
  // for that tooltip.
  engine::GameObject* host = tooltip ? tooltip : (parent ? &parent->gameObject() : nullptr);
  if (!host) return nullptr;
  auto behaviours = host->GetComponentsInParent<engine::Behaviour>(true);
  for (const auto& b : behaviours) {
    if (b && b->isActiveAndEnabled()) return b.get();
  }
  return nullptr;
}

std::string Loc(const std::string& key) { return Harrowfen::Localization::LocalizationSource::GetText(key); }

// Keyword tags turned into their labels; the text as it is when that fails.
std::string ExpandKeywords(const std::string& text) {
  try {
    return Keywords::Utils::ReplaceKeywordsFromText(text, nullptr, nullptr);
  } catch (const std::exception& e) {
    Tolvar::Log::Error("UI", std::string("A tooltip text could not be expanded: ") + e.what());
    return text;
  }
}

// No loader and a failed load both come back as an empty reference, so one bad asset costs a
// single tooltip or preview and not the whole list. Only the failed load is logged.
engine::Ref<engine::GameObject> FromBundle(const AssetLoader::MirelleAssetBundle& bundle,
                                           const std::string& name) {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  if (!loader) return {};
  try {
    return loader->Load<engine::GameObject>(bundle, name);
  } catch (const std::exception& e) {
    Tolvar::Log::Error("UI", "No " + CardFaceTexts::ForLog(name) + " in " + bundle.Name + ": " + e.what());
    return {};
  }
}

void RebuildLayout(engine::GameObject& g) {
  if (auto rect = g.GetComponent<engine::RectTransform>())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}
}  // namespace

// Empty until someone assigns a function through the returned reference; while it is empty,
// LoadPreview reads from the asset bundle. TemplateLoader works the same way for LoadTemplate.
InspectUtils::TemplateSource& InspectUtils::PreviewLoader() {
  static TemplateSource loader;
  return loader;
}

engine::Ref<engine::GameObject> InspectUtils::LoadTemplate(const std::string& inspectPath) {
  if (TemplateLoader()) return TemplateLoader()(inspectPath);
  return FromBundle(AssetLoader::MirelleAssetBundle::CardInspect, inspectPath);
}

engine::Ref<engine::GameObject> InspectUtils::LoadPreview(const std::string& guid) {
  if (PreviewLoader()) return PreviewLoader()(guid);
  return FromBundle(AssetLoader::MirelleAssetBundle::CardPreviews,
                    CardPreview::PreviewName(guid, "", CardPreview::Mode::Icon));
}

engine::Vector3 InspectUtils::GetAdjustedTooltipInHandPosition(engine::Vector3 position,
                                                               const engine::Transform& battleCanvas) {
  // The offset is added in the canvas's own space, so it follows the canvas's scale and rotation:
  // an offset of 50 on a canvas scaled to 0.01 moves the tooltip by 0.5 world units.
  const engine::Vector3 local = battleCanvas.InverseTransformPoint(position);
  return battleCanvas.TransformPoint(local + CardInspectPreferences::Active().InHandTooltipOffset);
}

// Hands over a new preview instance with its caption, at least one frame after the call. The
// receiver takes charge of the instance. When the preview, the card's proxy or the caption is
// missing, onComplete is not called, so callers must not count on one call per request.
engine::Routine InspectUtils::RequestCard(
    std::string guid, bool includeDescription,
    std::function<void(engine::Ref<engine::GameObject>, std::string)> onComplete) {
  engine::Ref<engine::GameObject> preview = LoadPreview(guid);
  co_await engine::NextFrame();
  ICardPools* pools = ICardPools::Current();
  const platform::graph::Blackboard* bb = pools ? pools->GetCardBBFromGUID(guid) : nullptr;
  engine::Ref<AgentProxy> proxy =
      bb ? bb->gameObject().GetComponent<AgentProxy>() : engine::Ref<AgentProxy>();
  std::string caption;
  if (proxy && !proxy->TolvarID.empty()) {
    // An ID of "X1" looks up "X1_Name" and, with the description, "X1_Desc" on a new line below
    // it.
    caption = Loc(proxy->TolvarID + "_Name");
    if (includeDescription) caption += "\n" + Loc(proxy->TolvarID + "_Desc");
  }
  if (!preview) co_return;
  engine::Ref<engine::GameObject> instance = engine::Instantiate(*preview);
  if (!instance) co_return;
  if (caption.empty()) {
    // Not placed: nothing would name the card.
    engine::Destroy(engine::Ref<engine::Object>(instance.get()));
    co_return;
  }
  if (onComplete) onComplete(instance, caption);
}

// Fills one tooltip with a preview per card. The cards are requested one after the other, so the
// previews stand in the order of the list. Normally the tooltip shows the description and each
// preview its card's caption; flipText swaps the two.
engine::Routine InspectUtils::CreateTooltipPreview(engine::Ref<TooltipPreviewView> parent,
                                                   std::vector<std::string> cards,
                                                   std::optional<std::vector<std::string>> withDescriptions,
                                                   bool flipText, std::string descriptionText) {
  if (!parent) co_return;
  if (parent->ContentArea) {
    // Counts down so that the remaining indexes stay valid even if a child leaves the list as soon
    // as it is destroyed.
    for (int32_t i = parent->ContentArea->childCount() - 1; i >= 0; --i)
      engine::Destroy(engine::Ref<engine::Object>(&parent->ContentArea->GetChild(i).gameObject()));
  }
  const std::string expanded = ExpandKeywords(descriptionText);
  // With flipText this slot waits for the caption, which is known only once a card has been
  // loaded.
  if (!flipText) parent->UpdateDescription(CardFaceTexts::ForDisplay(expanded, "", "tooltip"), "");
  for (const std::string& card : cards) {
    // Matched by value, not by position: cards {A, B} with descriptions {B} give A its name alone
    // and B its name and description. Without a list, no card gets a description.
    const bool includeDescription =
        withDescriptions &&
        std::find(withDescriptions->begin(), withDescriptions->end(), card) != withDescriptions->end();
    std::function<void(engine::Ref<engine::GameObject>, std::string)> place =
        [parent, flipText, expanded](engine::Ref<engine::GameObject> asset, std::string caption) {
          // The tooltip can be destroyed while a card is loading. The asset has no parent yet at
          // that point, so it has to be destroyed here or it would stay behind in the scene.
          if (!parent || !parent->CardPreviewPrefab) {
            if (asset) engine::Destroy(engine::Ref<engine::Object>(asset.get()));
            return;
          }
          engine::Ref<TooltipCardPreview> preview = engine::Instantiate(
              *parent->CardPreviewPrefab,
              parent->ContentArea ? parent->ContentArea.get() : &parent->transform(), false);
          if (!preview) return;
          if (asset && preview->PreviewTransform)
            asset->transform().SetParent(preview->PreviewTransform.get(), false);
          if (!preview->PreviewText) return;
          if (flipText) {
            parent->UpdateDescription(CardFaceTexts::ForDisplay(caption, "", "tooltip"), "");
            preview->PreviewText->SetText(CardFaceTexts::ForDisplay(expanded, "", "tooltip"));
          } else {
            preview->PreviewText->SetText(CardFaceTexts::ForDisplay(caption, "", "tooltip"));
          }
          if (auto rect = parent->gameObject().GetComponent<engine::RectTransform>()) {
            engine::Vector2 size = rect->sizeDelta();
            // Grows with each placed preview: a height of 100 and previews of 60 make 220 after
            // two cards.
            size.y += parent->PreviewSize().y;
            rect->SetSizeDelta(size);
          }
        };
    engine::Routine request = RequestCard(card, includeDescription, place);
    co_await request;
  }
  // The rebuild waits for the last card, since each one changes the tooltip's height. The parent
  // may have gone during the waits.
  if (parent) RebuildLayout(parent->gameObject());
}

// Builds an artifact card that stays inactive until its stats, template and material are in place,
// so it is never seen half filled. onComplete runs last, with the finished view; it is not called
// when there are no pools, no view can be made, or the view is destroyed during a wait.
engine::Routine InspectUtils::CreateArtifactPreview(std::string guid, engine::Ref<engine::Transform> parent,
                                                    std::function<void(engine::Ref<CardDetail>)> onComplete) {
  ICardPools* pools = ICardPools::Current();
  if (!pools) co_return;
  const platform::graph::Blackboard* bb = pools->GetCardBBFromGUID(guid);
  engine::Ref<CardDetail> view =
      pools->CreateVanillaCard(SharedConstants::CardType::Artifact, false, parent ? parent.get() : nullptr);
  if (!view) co_return;
  view->gameObject().SetActive(false);
  view->DisableInteraction();
  view->SetLoading(true);
  view->SetShowNewBadge(false);
  view->SetShowShadow(false);
  auto request = std::make_shared<CardLoadResult>();
  // The Done flag marks the result as ready, not the return of TryGetCard, so the loop checks it
  // once per frame before Template and Materials are read.
  co_await pools->TryGetCard(guid, request);
  while (!request->Done) co_await engine::NextFrame();
  if (!view) co_return;
  auto card = std::make_shared<ClientCard>();
  card->BBVariables = std::make_shared<BBVariables>();
  if (bb) card->SetStatsFromBlackboard(*bb);
  card->BBVariables->SetValue("VariantId", std::string());
  // The view's routines cannot run while it is inactive: the binding runs
  // in this routine.
  co_await view->Initialize(card, request->Template, {});
  if (!view) co_return;
  view->HideMana();
  if (auto* artifact = dynamic_cast<ArtifactCard*>(view.get())) artifact->HideDuration();
  if (request->Materials) {
    auto set = request->Materials->VariantOrDefault(CardMaterialSets::FoilName,
                                                    CardMaterialSets::CurrentQualityLevel());
    view->ApplyPortraitMaterial(set.get());
  }
  view->SetLoading(false);
  if (parent) view->transform().SetParent(parent.get(), false);
  view->transform().SetLocalScale(CardInspectPreferences::Active().ArtifactScale);
  view->transform().SetLocalRotation(engine::Quaternion::identity());
  view->gameObject().SetActive(true);
  if (onComplete) onComplete(view);
}

std::vector<TooltipPrefabModel>& InspectUtils::TooltipPrefabs() {
  static std::vector<TooltipPrefabModel> prefabs;
  return prefabs;
}

InspectUtils::TemplateSource& InspectUtils::TemplateLoader() {
  static TemplateSource loader;
  return loader;
}

bool InspectUtils::IsDynamicText(std::string_view text) {
  // Looks only for both braces, not at what stands between them: "Deal {0} damage" passes, "Deal 3
  // damage" does not.
  return text.find('{') != std::string_view::npos && text.find('}') != std::string_view::npos;
}

// The first entry with the ID wins when there are duplicates. The model is returned as a copy, so
// later changes to the list do not reach the caller.
std::optional<TooltipPrefabModel> InspectUtils::GetPrefabModel(const std::string& id) {
  for (const auto& model : TooltipPrefabs()) {
    if (model.ID == id) return model;
  }
  Tolvar::Log::Assert(false, "Unable to get Tooltip prefab model " + id);
  return std::nullopt;
}

// The do-not-show list applies to both players. HideFromOpponent matters only when the owner is
// not the local player, so InspectTooltipView, which passes true, shows such records as well.
bool InspectUtils::ShouldShow(const TooltipModel* record, bool ownerIsLocalPlayer) {
  if (!record || !record->Active) return false;
  if (record->LocsID && Keywords::Utils::TooltipIsOnDoNotShowList(*record->LocsID)) return false;
  return ownerIsLocalPlayer || !record->HideFromOpponent();
}

std::string InspectUtils::TooltipText(const TooltipModel& record) {
  std::string text = Harrowfen::Localization::LocalizationSource::GetText(record.LocsID.value_or(""));
  // Both the text and the record must be dynamic; otherwise braces in the text stay as they are. A
  // dynamic record without a "dynamicText" list is formatted with no arguments.
  if (IsDynamicText(text) && record.IsDynamic()) {
    const std::vector<std::string>* args = DataList(record, "dynamicText");
    text = Format(text, args ? *args : std::vector<std::string>{});
  }
  return text;
}

// Objects are made in record order, but their fills run side by side, so the callbacks may come in
// another order. A record that cannot be shown or built is skipped and the rest go on. The routine
// ends when the started fills have ended.
engine::Routine InspectUtils::CreateTooltips(TooltipRecords data, engine::Ref<engine::Transform> parent,
                                             Callback callback, engine::Ref<TooltipCache> cache,
                                             bool ownerIsLocalPlayer) {
  std::vector<engine::RoutineHandle> fills;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (!ShouldShow(data[i].get(), ownerIsLocalPlayer)) continue;
    const TooltipModel& record = *data[i];
    engine::Ref<engine::GameObject> tooltip;
    const std::string assetId = record.AssetID.value_or("");
    if (cache) {
      try {
        tooltip = cache->Get(assetId);
      } catch (const std::out_of_range& e) {
        Tolvar::Log::Error("UI", e.what());
        continue;
      }
      tooltip->SetActive(true);
      // Uses the index in the full list, skipped records included: with the second of three
      // hidden, the others get 0 and 2, which keeps them in record order.
      tooltip->transform().SetSiblingIndex(static_cast<int32_t>(i));
    } else {
      const auto model = GetPrefabModel(assetId);
      if (!model) continue;
      engine::Ref<engine::GameObject> prefab = LoadTemplate(model->InspectPath);
      if (!prefab || !parent) continue;
      tooltip = engine::Instantiate(*prefab, parent.get(), false);
    }
    if (!tooltip) continue;
    if (engine::Behaviour* host = FillHost(parent.get(), tooltip.get())) {
      // The fill gets its own share of the record, so the record lives as long as the fill does,
      // whatever happens to this list.
      fills.push_back(host->StartCoroutine(PopulateTooltip(tooltip, data[i], callback)));
    }
  }
  // Waiting starts only after the last fill was started; waiting inside the loop above would load
  // the tooltips one by one.
  for (const auto& fill : fills) {
    if (fill) co_await fill;
  }
}

engine::Routine InspectUtils::PopulateTooltip(engine::Ref<engine::GameObject> tooltip,
                                              std::shared_ptr<TooltipModel> record, Callback callback) {
  if (!tooltip || !record) co_return;
  const TooltipModel& data = *record;
  if (const std::vector<std::string>* cards = DataList(data, "cards")) {
    // Only the first entry is tested for being blank; the tooltip is switched off rather than
    // shown without a card.
    if (cards->empty() || cards->front().empty()) {
      tooltip->SetActive(false);
      co_return;
    }
    const std::vector<std::string>* descriptions = DataList(data, "descriptions");
    engine::Ref<TooltipPreviewView> preview = tooltip->GetComponent<TooltipPreviewView>();
    // The text goes in with its keyword tags, because CreateTooltipPreview expands them itself. It
    // returns at once if the tooltip has no TooltipPreviewView.
    engine::Routine fill =
        CreateTooltipPreview(preview, *cards, descriptions ? std::optional(*descriptions) : std::nullopt,
                             data.FlipText(), TooltipText(data));
    co_await fill;
    if (!tooltip) co_return;
    // Has to follow the fill, which is what puts the card preview under the tooltip.
    if (data.HideManaContainer) {
      if (auto card = tooltip->GetComponentInChildren<CardPreview>(true); card && card->ManaContainer)
        card->ManaContainer->gameObject().SetActive(false);
    }
    if (callback) callback(tooltip);
    co_return;
  }
  // Expanded after the formatting, so keyword tags that come in through the arguments are replaced
  // too.
  const std::string text = ExpandKeywords(TooltipText(data));
  if (auto view = tooltip->GetComponent<TooltipTextView>()) {
    view->UpdateDescription(CardFaceTexts::ForDisplay(text, data.LocsID.value_or(""), "tooltip"),
                            data.LocsID.value_or(""));
    RebuildLayout(view->gameObject());
  }
  // Runs even when the tooltip has no text view, so the caller still learns of the object.
  if (callback) callback(tooltip);
}

}  // namespace Corvane
