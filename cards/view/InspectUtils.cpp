#include "cards/view/InspectUtils.h"

#include "app/Format.h"
#include "app/LocalizationSource.h"
#include "app/Log.h"
#include "battle/state/KeywordsUtils.h"
#include "battle/state/TooltipModel.h"
#include "cards/view/CardFaceTexts.h"
#include "cards/view/TooltipCache.h"
#include "cards/view/TooltipTextView.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane {
namespace {
const std::vector<std::string>* DataList(const TooltipModel& record, const std::string& key) {
  if (!record.Data) return nullptr;
  auto it = record.Data->find(key);
  return it == record.Data->end() || !it->second ? nullptr : it->second.get();
}

// Hosts the fills: they outlive the caller's step (the application object
// in the running client).
engine::Behaviour* FillHost(engine::Transform* parent, engine::GameObject* tooltip) {
  engine::GameObject* host = tooltip ? tooltip : (parent ? &parent->gameObject() : nullptr);
  if (!host) return nullptr;
  auto behaviours = host->GetComponentsInParent<engine::Behaviour>(true);
  for (const auto& b : behaviours) {
    if (b && b->isActiveAndEnabled()) return b.get();
  }
  return nullptr;
}
}  // namespace

std::vector<TooltipPrefabModel>& InspectUtils::TooltipPrefabs() {
  static std::vector<TooltipPrefabModel> prefabs;
  return prefabs;
}

std::function<engine::Ref<engine::GameObject>(const std::string&)>& InspectUtils::TemplateLoader() {
  static std::function<engine::Ref<engine::GameObject>(const std::string&)> loader;
  return loader;
}

bool InspectUtils::IsDynamicText(std::string_view text) {
  return text.find('{') != std::string_view::npos && text.find('}') != std::string_view::npos;
}

std::optional<TooltipPrefabModel> InspectUtils::GetPrefabModel(const std::string& id) {
  for (const auto& model : TooltipPrefabs()) {
    if (model.ID == id) return model;
  }
  Tolvar::Log::Assert(false, "Unable to get Tooltip prefab model " + id);
  return std::nullopt;
}

bool InspectUtils::ShouldShow(const TooltipModel* record, bool ownerIsLocalPlayer) {
  if (!record || !record->Active) return false;
  if (record->LocsID && Keywords::Utils::TooltipIsOnDoNotShowList(*record->LocsID)) return false;
  return ownerIsLocalPlayer || !record->HideFromOpponent();
}

std::string InspectUtils::TooltipText(const TooltipModel& record) {
  std::string text = Harrowfen::Localization::LocalizationSource::GetText(record.LocsID.value_or(""));
  if (IsDynamicText(text) && record.IsDynamic()) {
    const std::vector<std::string>* args = DataList(record, "dynamicText");
    text = Format(text, args ? *args : std::vector<std::string>{});
  }
  return text;
}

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
      tooltip->transform().SetSiblingIndex(static_cast<int32_t>(i));
    } else {
      const auto model = GetPrefabModel(assetId);
      if (!model) continue;
      engine::Ref<engine::GameObject> prefab =
          TemplateLoader() ? TemplateLoader()(model->InspectPath) : nullptr;
      if (!prefab || !parent) continue;
      tooltip = engine::Instantiate(*prefab, parent.get(), false);
    }
    if (!tooltip) continue;
    if (engine::Behaviour* host = FillHost(parent.get(), tooltip.get())) {
      fills.push_back(host->StartCoroutine(PopulateTooltip(tooltip, data[i], callback)));
    }
  }
  for (const auto& fill : fills) {
    if (fill) co_await fill;
  }
}

engine::Routine InspectUtils::PopulateTooltip(engine::Ref<engine::GameObject> tooltip,
                                              std::shared_ptr<TooltipModel> record, Callback callback) {
  if (!tooltip || !record) co_return;
  const TooltipModel& data = *record;
  if (const std::vector<std::string>* cards = DataList(data, "cards")) {
    if (cards->empty() || cards->front().empty()) {
      tooltip->SetActive(false);
      co_return;
    }
  }
  std::string text = TooltipText(data);
  try {
    text = Keywords::Utils::ReplaceKeywordsFromText(text, nullptr, nullptr);
  } catch (const std::exception& e) {
    Tolvar::Log::Error("UI", std::string("A tooltip text could not be expanded: ") + e.what());
  }
  if (auto view = tooltip->GetComponent<TooltipTextView>()) {
    view->UpdateDescription(CardFaceTexts::ForDisplay(text, data.LocsID.value_or(""), "tooltip"),
                            data.LocsID.value_or(""));
  }
  if (callback) callback(tooltip);
}

}  // namespace Corvane
