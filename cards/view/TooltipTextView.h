#pragma once

#include <boost/describe/class.hpp>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class Transform;
class Sprite;
class UiMeshText;
}  // namespace engine

namespace Corvane {

// Icons of some tooltips, by their localisation key.
struct TooltipIconMap {
  struct Element {
    std::string LocId;
    engine::Ref<engine::Sprite> Icon;
  };
  std::vector<Element> Elements;
  // The first element whose key equals locId exactly.
  bool TryGetIconForLocId(const std::string& locId, engine::Ref<engine::Sprite>& icon) const;
};

// A text tooltip of the inspect views: the plain look, or the look with an
// icon when its key has one.
class TooltipTextView : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Background;
  engine::Ref<engine::UiMeshText> DescriptionText;
  engine::Ref<engine::Image> BackgroundWithIcon;
  engine::Ref<engine::UiMeshText> DescriptionTextWithIcon;
  engine::Ref<engine::Image> Icon;
  const TooltipIconMap* IconMap = nullptr;

  void UpdateDescription(const std::string& text, const std::string& locId);

 public:
  BOOST_DESCRIBE_CLASS(TooltipTextView, (engine::Behaviour),
                       (Background, DescriptionText, BackgroundWithIcon, DescriptionTextWithIcon, Icon), (),
                       ())
};

// A tooltip that titles a list of content.
class TooltipCardView : public TooltipTextView {
 public:
  engine::Ref<engine::UiMeshText> HeaderText;
  engine::Ref<engine::Transform> Content;

  BOOST_DESCRIBE_CLASS(TooltipCardView, (TooltipTextView), (HeaderText, Content), (), ())
};

// One small card preview of a preview tooltip: the preview object goes
// under PreviewTransform, its caption into PreviewText.
class TooltipCardPreview : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> PreviewTransform;
  engine::Ref<engine::UiMeshText> PreviewText;

  BOOST_DESCRIBE_CLASS(TooltipCardPreview, (engine::Behaviour), (PreviewTransform, PreviewText), (), ())
};

// A tooltip with a row of card previews under its text.
class TooltipPreviewView : public TooltipTextView {
 public:
  engine::Ref<engine::Transform> ContentArea;
  engine::Ref<TooltipCardPreview> CardPreviewPrefab;

  // The preview template's rect size times its local scale (x and y); zero
  // without a template.
  engine::Vector2 PreviewSize() const;

  BOOST_DESCRIBE_CLASS(TooltipPreviewView, (TooltipTextView), (ContentArea, CardPreviewPrefab), (), ())
};

// The x of each card preview of a horizontal preview tooltip, as fractions
// of its usable width: one to five previews are spread; any other count
// puts every preview at the origin.
std::vector<float> PreviewTooltipOffsets(int32_t count);

}  // namespace Corvane
