/*
 * Builds one side's status display from a template and hands back the components that must be
 * bound to a player. The template is copied under the side, each named part is moved to its anchor
 * on the side, and the binders found on it are collected in a fixed order: gems, mana numbers,
 * name, health. The copy that held the parts is destroyed at the end.
 */
#include "battle/board/PlayerStatusPlacement.h"

#include <string>

#include "Scripts/User/PlayerDisplayName.h"
#include "battle/board/Player.h"
#include "battle/board/PlayerHealthText.h"
#include "battle/board/PlayerManaBar.h"
#include "battle/board/PlayerManaText.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"

namespace Corvane {
namespace {

constexpr const char* kStatusPlacementTag = "PlayerStatus";

// Moves the copy's part under the anchor, at the part's own offset; none
// when either is missing.
engine::GameObject* PlaceStatusPart(engine::GameObject& copy, const char* part,
                                    const engine::Ref<engine::Transform>& anchor, bool local) {
  // Parts are found by name, so renaming one in the template drops it from the side with only a
  // warning.
  engine::Transform* t = copy.transform().Find(part);
  if (!t) {
    Tolvar::Log::Warn(kStatusPlacementTag, std::string("The side status template has no ") + part);
    return nullptr;
  }
  engine::Transform* parent = anchor ? anchor.get() : &copy.transform();
  t->SetParent(parent, false);
  // The half turn is multiplied on the left, so it turns the part about its parent's y axis and
  // keeps the part's own rotation beneath it.
  if (!local) t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f) * t->localRotation());
  return &t->gameObject();
}

}  // namespace

std::vector<engine::Ref<PlayerDataBinder>> PlacePlayerStatus(const engine::Ref<engine::GameObject>& status,
                                                             Player& side, bool local) {
  std::vector<engine::Ref<PlayerDataBinder>> binders;
  if (!status) return binders;
  engine::Ref<engine::GameObject> copy = engine::Instantiate(*status, &side.transform());
  if (!copy) return binders;
  copy->SetName(local ? "LocalStatus" : "RemoteStatus");
  // A part that lacks its component is still placed; it just adds no binder.
  if (engine::GameObject* bar = PlaceStatusPart(*copy, "ManaBar", side.ManaBottom, local))
    if (engine::Ref<PlayerManaBar> gems = bar->GetComponent<PlayerManaBar>())
      binders.emplace_back(gems.get());
  if (engine::GameObject* numbers = PlaceStatusPart(*copy, "ManaText", side.ManaMiddle, local))
    if (engine::Ref<PlayerManaText> text = numbers->GetComponent<PlayerManaText>())
      binders.emplace_back(text.get());
  // The name and what shows beside it (the team badge).
  if (engine::GameObject* name = PlaceStatusPart(*copy, "DisplayName", side.EdgeOfPortrait, local))
    for (const engine::Ref<PlayerDataBinder>& shown : name->GetComponentsInChildren<PlayerDataBinder>(true))
      binders.push_back(shown);
  if (engine::GameObject* health = PlaceStatusPart(*copy, "Health", side.HealthFrame, local)) {
    engine::Ref<PlayerHealthText> text = health->GetComponent<PlayerHealthText>();
    // A health text already on the part is kept as it is; the side picks the class only when one
    // has to be added.
    if (!text)
      text = local ? engine::Ref<PlayerHealthText>(health->AddComponent<PlayerHealthText>().get())
                   : engine::Ref<PlayerHealthText>(health->AddComponent<OpponentHealthText>().get());
    // The text goes in first. It is a PlayerDataBinder too, so the loop below meets it again and
    // must skip it, or it would be listed twice.
    binders.emplace_back(text.get());
    // What else follows the health there (its sound).
    for (const engine::Ref<PlayerDataBinder>& follower : health->GetComponents<PlayerDataBinder>())
      if (follower.get() != text.get()) binders.push_back(follower);
  }
  // Only the emptied holder is left.
  engine::Object::Destroy(copy);
  return binders;
}

}  // namespace Corvane
