#pragma once

#include <functional>
#include <memory>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Corvane {

class TooltipCache;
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
  // Loads the template of an inspect path (the card-inspect bundle's);
  // none when it cannot.
  static std::function<engine::Ref<engine::GameObject>(const std::string&)>& TemplateLoader();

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
  static engine::Routine PopulateTooltip(engine::Ref<engine::GameObject> tooltip,
                                         std::shared_ptr<TooltipModel> data, Callback callback);
};

}  // namespace Corvane
