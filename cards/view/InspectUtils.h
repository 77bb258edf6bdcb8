#pragma once

#include <functional>
#include <memory>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Corvane {

class CardDetail;
class TooltipCache;
class TooltipPreviewView;
class TooltipModel;
using TooltipRecords = std::vector<std::shared_ptr<TooltipModel>>;

// The record naming a tooltip template: ID is what tooltips name as their
// AssetID, InspectPath the template of the inspect views.
struct TooltipPrefabModel {
  std::string ID, InspectPath, InHandPath;
};

// Turning tooltip records into tooltip objects, shared by the inspect
// dialog, the battle inspector and the hero tooltip. Main thread only.
struct InspectUtils {
  using Callback = std::function<void(engine::Ref<engine::GameObject>)>;

  // The tooltip template kinds (the inspect preferences' list).
  static std::vector<TooltipPrefabModel>& TooltipPrefabs();
  using TemplateSource = std::function<engine::Ref<engine::GameObject>(const std::string&)>;
  // Loads the template of an inspect path; unset, from the card-inspect
  // bundle of the application's asset loader. None when it cannot.
  static TemplateSource& TemplateLoader();
  // Loads a card's small preview (icon form, no variant) by card GUID;
  // unset, from the card-previews bundle. None when it cannot.
  static TemplateSource& PreviewLoader();
  static engine::Ref<engine::GameObject> LoadTemplate(const std::string& inspectPath);
  static engine::Ref<engine::GameObject> LoadPreview(const std::string& guid);

  // True when the text holds both "{" and "}", in any order.
  static bool IsDynamicText(std::string_view text);
  // The template kind of an id; none with the assertion "Unable to get
  // Tooltip prefab model <id>".
  static std::optional<TooltipPrefabModel> GetPrefabModel(const std::string& id);
  // Whether a record is shown: present, active, not on the keywords'
  // do-not-show list, and for an opponent not hidden from opponents.
  static bool ShouldShow(const TooltipModel* record, bool ownerIsLocalPlayer);
  // The text of a record: its localized text, filled from "dynamicText"
  // when the record is dynamic and the text has placeholders.
  static std::string TooltipText(const TooltipModel& record);

  // Makes and fills one tooltip object per shown record. With a cache each
  // object comes from it, is activated and takes the record's index in the
  // whole list as its sibling index; without one each template is loaded
  // and made under parent. Fills overlap; all are awaited.
  static engine::Routine CreateTooltips(TooltipRecords data, engine::Ref<engine::Transform> parent,
                                        Callback callback, engine::Ref<TooltipCache> cache,
                                        bool ownerIsLocalPlayer);
  // A text tooltip, or a preview tooltip when the record lists "cards":
  // one preview per card (hidden, without the callback, when the list is
  // empty or starts with an empty entry).
  static engine::Routine PopulateTooltip(engine::Ref<engine::GameObject> tooltip,
                                         std::shared_ptr<TooltipModel> data, Callback callback);
  // Fills a preview tooltip: the text on top and one preview per card with
  // its caption (name, and rules text for the cards listed with
  // descriptions); with flipText each preview shows the text and the
  // tooltip's own description the caption of the last card placed. A
  // tooltip destroyed meanwhile is left alone.
  static engine::Routine CreateTooltipPreview(
      engine::Ref<TooltipPreviewView> parent, std::vector<std::string> cards,
      std::optional<std::vector<std::string>> cardsIncludingDescriptions, bool flipText,
      std::string descriptionText);
  // One card preview and its caption; a preview that cannot be loaded or
  // whose caption is empty is not handed on.
  static engine::Routine RequestCard(
      std::string guid, bool includeDescription,
      std::function<void(engine::Ref<engine::GameObject>, std::string)> onComplete);
  // A stand-alone artifact card view of a card under the parent: mana and
  // duration hidden, the foil portrait (the default one without), the
  // tuning's artifact scale.
  static engine::Routine CreateArtifactPreview(std::string guid, engine::Ref<engine::Transform> parent,
                                               std::function<void(engine::Ref<CardDetail>)> onComplete);
  // A point beside a hand card: moved by the tuning's in-hand offset in the
  // battle canvas's space.
  static engine::Vector3 GetAdjustedTooltipInHandPosition(engine::Vector3 position,
                                                          const engine::Transform& battleCanvas);
};

}  // namespace Corvane
