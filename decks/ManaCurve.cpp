/*
 * Turns a map of costs to copies into the heights of the bars. SetCount gathers the costs into one
 * total per bar, and UpdateUi scales the totals to the largest and writes them to the images.
 * Awake must have run before that, or simple bars would write to a shared material.
 */
#include "decks/ManaCurve.h"

#include <algorithm>
#include <limits>

#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

ENGINE_TYPE(Corvane::ManaCurve, engine::Behaviour);

namespace Corvane {

int32_t ManaCurve::Cutoff() {
  static const int32_t id = engine::Shader::PropertyToID("_Cutoff");
  return id;
}

void ManaCurve::Awake() {
  // Each bar draws with a copy of its material, so a value set on one bar
  // stays on that bar.
  for (const engine::Ref<engine::Image>& bar : CostBars())
    if (bar && bar->material()) bar->SetMaterial(engine::Material::Create(*bar->material()));
}

void ManaCurve::SetCount(const std::map<int32_t, int32_t>& costToCount) {
  // Summed in 64 bits because several costs can land on one bar, then clamped back to 32. For
  // example, {1: 2, 8: 1, 11: 3} gives 2 on the first bar and 4 on the last, drawn as 0.5 and 1.
  std::array<int64_t, Bars> wide{};
  for (const auto& [cost, count] : costToCount)
    wide[static_cast<std::size_t>(std::clamp(cost, 1, Bars) - 1)] += count;
  std::array<int32_t, Bars> counts{};
  for (std::size_t i = 0; i < counts.size(); ++i)
    counts[i] = static_cast<int32_t>(std::clamp<int64_t>(wide[i], std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
  UpdateUi(counts);
}

void ManaCurve::UpdateUi(const std::array<int32_t, Bars>& clampedCounts) {
  const int32_t largest = *std::max_element(clampedCounts.begin(), clampedCounts.end());
  const auto bars = CostBars();
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const engine::Ref<engine::Image>& bar = bars[i];
    if (!bar) continue;
    // With no positive count the ratio is 0, which also avoids dividing by zero.
    const float ratio =
        largest < 1 ? 0.0f : static_cast<float>(clampedCounts[i]) / static_cast<float>(largest);
    if (bar->type() == engine::Image::Type::Filled)
      bar->SetFillAmount(ratio);
    else if (bar->type() == engine::Image::Type::Simple && bar->material())
      bar->material()->SetFloat(Cutoff(), ratio);
  }
}

}  // namespace Corvane
