/*
 * Fills the tooltip views and supplies their layout numbers. A text goes to the look with an icon
 * when its key is found in the icon map and to the plain look otherwise; the two backgrounds are
 * switched in opposite directions, so a reused view never keeps the look of its last text.
 */
#include "cards/view/TooltipTextView.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// On duplicate keys the first element wins; on a miss icon is emptied, so no earlier value
// survives.
bool TooltipIconMap::TryGetIconForLocId(const std::string& locId, engine::Ref<engine::Sprite>& icon) const {
  for (const auto& e : Elements) {
    if (e.LocId == locId) {
      icon = e.Icon;
      return true;
    }
  }
  icon = {};
  return false;
}

void TooltipTextView::UpdateDescription(const std::string& text, const std::string& locId) {
  engine::Ref<engine::Sprite> icon;
  // A key that is found selects the icon look even if its sprite is empty.
  if (!locId.empty() && IconMap && IconMap->TryGetIconForLocId(locId, icon)) {
    if (Icon) Icon->SetSprite(icon);
    if (DescriptionTextWithIcon) DescriptionTextWithIcon->SetText(text);
    if (Background) Background->gameObject().SetActive(false);
    if (BackgroundWithIcon) BackgroundWithIcon->gameObject().SetActive(true);
    return;
  }
  if (DescriptionText) DescriptionText->SetText(text);
  if (Background) Background->gameObject().SetActive(true);
  if (BackgroundWithIcon) BackgroundWithIcon->gameObject().SetActive(false);
}

engine::Vector2 TooltipPreviewView::PreviewSize() const {
  if (!CardPreviewPrefab) return {};
  auto rect = CardPreviewPrefab->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return {};
  const engine::Vector3 scale = CardPreviewPrefab->transform().localScale();
  return {rect->rect().width * scale.x, rect->rect().height * scale.y};
}

std::vector<float> PreviewTooltipOffsets(int32_t count) {
  switch (count) {
    case 1:
      return {0.0f};
    case 2:
      return {-0.25f, 0.25f};
    case 3:
      return {-0.375f, 0.0f, 0.375f};
    case 4:
      // Over a width of 8 these give -3, -1, 1 and 3.
      return {-0.375f, -0.125f, 0.125f, 0.375f};
    case 5:
      return {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f};
    default:
      // The check keeps a negative count from becoming a huge size; zero or less gives an empty
      // list.
      return std::vector<float>(count > 0 ? static_cast<std::size_t>(count) : 0, 0.0f);
  }
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::TooltipTextView, engine::Behaviour);
ENGINE_TYPE(Corvane::TooltipCardView, Corvane::TooltipTextView);
ENGINE_TYPE(Corvane::TooltipCardPreview, engine::Behaviour);
ENGINE_TYPE(Corvane::TooltipPreviewView, Corvane::TooltipTextView);
