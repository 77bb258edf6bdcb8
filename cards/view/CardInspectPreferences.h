#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/view/InspectUtils.h"
#include "engine/math/Vector3.h"

namespace Corvane {

// The tuning of the in-hand inspect, the tooltips and the inspect views:
// data of the inspect views, not of the program. The active copy is the one
// installed for the current orientation (SetActive); a default copy until
// then. Main thread only.
struct CardInspectPreferences {
  engine::Vector3 InHandTooltipOffset{0.0f, 0.0f, 2.25f};
  bool InHandVerticalCentering = false;
  float InHandPreviewBottomPadding = 0.35f;
  float InHandDelayBeforeScrolling = 0.75f;
  float InHandDelayAfterScrolling = 0.75f;
  float InHandTimeToScroll = 1.0f;
  float InHandCardSpacing = 4.0f;
  float InHandHeightDelta = 1.25f;
  float InHandTextoffsetX = 1.15f;
  float InHandPreviewLeftPadding = 0.35f;
  float InHandHorizontalPadding = 0.35f;
  engine::Vector3 InHandCardScale{0.15f, 0.15f, 0.1f};
  std::vector<TooltipPrefabModel> TooltipPrefabs;
  engine::Vector3 ArtifactScale{90.0f, 90.0f, 9.0f};

  // The first template model whose ID equals the name exactly.
  std::optional<TooltipPrefabModel> GetPrefabModel(const std::string& named) const;

  static const CardInspectPreferences& Active();
  static void SetActive(std::shared_ptr<const CardInspectPreferences> preferences);
};

}  // namespace Corvane
