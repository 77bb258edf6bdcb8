/*
 * Places tooltips at a world position and fits their background to the card previews they are told
 * to expect. For the preview kinds Setup comes before AddCardPreview: it places the tooltip,
 * resets the count, writes the description and grows the background, and later calls put one card
 * at a time in the next place. The row takes its places from a list worked out in Setup, while the
 * column keeps a running position that steps down after each placed card. Paddings, spacing and
 * scale are read from the active CardInspectPreferences at the time of each call.
 */
#include "cards/view/WorldTooltips.h"

#include "cards/view/CardFaceTexts.h"
#include "cards/view/CardInspectPreferences.h"
#include "cards/view/TooltipTextView.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

namespace {
constexpr const char* kTooltipTag = "Tooltip";

// A null transform is skipped, so GrowBackground can pass Content and Link on without checking
// that a layout has them.
void MoveLocalY(const engine::Ref<engine::Transform>& t, float by) {
  if (!t) return;
  engine::Vector3 p = t->localPosition();
  p.y += by;
  t->SetLocalPosition(p);
}
}  // namespace

void Tooltip::Show(bool value) { gameObject().SetActive(value); }

void Tooltip::SetDescription(const std::string& text) {
  if (Description) Description->SetText(CardFaceTexts::ForDisplay(text, gameObject().name(), "tooltip"));
}

// The edge is measured in world space before and after the resize, because how far it moves
// depends on the sprite, not on `growth` alone. If the edge moves by 0.5, the background shifts by
// 0.5 and the description, content and link by 1.0. Without a background nothing moves at all.
void Tooltip::GrowBackground(float growth) {
  if (!Background) return;
  const float top = Background->bounds().max().z;
  engine::Vector2 size = Background->size();
  size.y += growth;
  Background->SetSize(size);
  const float moved = Background->bounds().max().z - top;
  MoveLocalY(engine::Ref<engine::Transform>(&Background->transform()), moved);
  MoveLocalY(engine::Ref<engine::Transform>(Description ? &Description->transform() : nullptr), 2.0f * moved);
  MoveLocalY(Content, 2.0f * moved);
  MoveLocalY(Link, 2.0f * moved);
}

void TextTooltip::Setup(engine::Vector3 position, const std::string& descriptionText) {
  transform().SetPosition(position);
  SetDescription(descriptionText);
}

void PreviewTooltip::Setup(engine::Vector3 position, float, const std::string& description, int32_t) {
  transform().SetPosition(position);
  // A tooltip set up again counts its previews from zero, so the row fills its offsets from the
  // first one.
  _count = 0;
  SetDescription(description);
}

void PreviewTooltip::AddCardPreview(engine::Ref<engine::GameObject>, const std::string&) {
  Tolvar::Log::Assert(false, "Calling AddCardPreview on base PreviewTooltip");
}

void PreviewTooltipHor::Setup(engine::Vector3 position, float spacing, const std::string& description,
                              int32_t previewCount) {
  PreviewTooltip::Setup(position, spacing, description, previewCount);
  // Resize must run before GetOffsets: it sets _totalSpace, and growing the background moves
  // Content, whose local y and z the offsets copy.
  Resize(previewCount);
  _offsets = GetOffsets(previewCount);
}

void PreviewTooltipHor::Resize(int32_t) {
  const CardInspectPreferences& tuning = CardInspectPreferences::Active();
  GrowBackground(tuning.InHandPreviewBottomPadding);
  const float width = Background ? Background->bounds().max().x - Background->bounds().min().x : 0.0f;
  _totalSpace = width - tuning.InHandHorizontalPadding;
}

std::vector<engine::Vector3> PreviewTooltipHor::GetOffsets(int32_t count) const {
  const std::vector<float> fractions = PreviewTooltipOffsets(count);
  const engine::Vector3 at = Content ? Content->localPosition() : engine::Vector3::zero();
  std::vector<engine::Vector3> out(count > 0 ? static_cast<std::size_t>(count) : 0, engine::Vector3::zero());
  if (fractions.size() != out.size()) return out;  // any other count: the origin
  // A fraction is a share of the usable width: 0.25 of a total space of 8 puts that preview at x =
  // 2.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = {fractions[i] * _totalSpace, at.y, at.z};
  return out;
}

void PreviewTooltipHor::AddCardPreview(engine::Ref<engine::GameObject> card, const std::string&) {
  if (!card) return;
  // _count is the index of the next free offset. After a Setup for three previews the fourth card
  // is refused here, which also keeps the index below in range.
  if (static_cast<std::size_t>(_count) >= _offsets.size()) {
    Tolvar::Log::Warn(kTooltipTag,
                      "A preview beyond the " + std::to_string(_offsets.size()) + " set up is not placed");
    return;
  }
  card->transform().SetParent(Container ? Container.get() : &transform(), false);
  card->transform().SetLocalScale(CardInspectPreferences::Active().InHandCardScale);
  card->transform().SetLocalPosition(_offsets[static_cast<std::size_t>(_count)]);
  card->transform().SetLocalRotation(engine::Quaternion::identity());
  card->SetActive(true);
  ++_count;
}

void PreviewTooltipVert::Setup(engine::Vector3 position, float spacing, const std::string& description,
                               int32_t previewCount) {
  PreviewTooltip::Setup(position, spacing, description, previewCount);
  _nextPos = engine::Vector3::zero();
  // Content is shifted sideways before Resize; growing the background then changes its local y and
  // leaves this x in place.
  if (Content) {
    engine::Vector3 p = Content->localPosition();
    p.x += CardInspectPreferences::Active().InHandPreviewLeftPadding;
    Content->SetLocalPosition(p);
  }
  Resize(previewCount);
}

void PreviewTooltipVert::Resize(int32_t size) {
  const CardInspectPreferences& tuning = CardInspectPreferences::Active();
  // The bottom padding is added for any size, the height delta for the previews after the first:
  // three previews grow the background by two deltas plus the padding, and zero or one by the
  // padding alone.
  const int32_t further = size > 0 ? size - 1 : 0;
  GrowBackground(tuning.InHandHeightDelta * static_cast<float>(further) + tuning.InHandPreviewBottomPadding);
}

void PreviewTooltipVert::AddCardPreview(engine::Ref<engine::GameObject> card, const std::string& cardName) {
  if (!card) return;
  const CardInspectPreferences& tuning = CardInspectPreferences::Active();
  card->transform().SetParent(Content ? Content.get() : &transform(), false);
  card->transform().SetLocalPosition(_nextPos);
  card->transform().SetLocalScale(engine::Vector3::one());
  card->transform().SetLocalRotation(engine::Quaternion::identity());
  card->SetActive(true);
  if (Description) {
    // The label is a copy of the description's text object, so without a Description the cards are
    // placed with no names beside them.
    engine::Ref<engine::MeshText> label = engine::Instantiate(*Description, &transform(), false);
    if (label) {
      label->gameObject().SetName("Text_" + cardName);
      label->SetAlignment(engine::TextAnchor::MiddleLeft);
      label->SetText(CardFaceTexts::ForDisplay(cardName, cardName, "preview name"));
      // The label hangs under the tooltip, not under the card, so it is placed in world space from
      // the card's final position.
      label->transform().SetPosition(card->transform().position() +
                                     engine::Vector3::right() * tuning.InHandTextoffsetX);
    }
  }
  ++_count;
  _nextPos.y -= tuning.InHandCardSpacing;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::Tooltip, engine::Behaviour);
ENGINE_TYPE(Corvane::TextTooltip, Corvane::Tooltip);
ENGINE_TYPE(Corvane::PreviewTooltip, Corvane::Tooltip);
ENGINE_TYPE(Corvane::PreviewTooltipHor, Corvane::PreviewTooltip);
ENGINE_TYPE(Corvane::PreviewTooltipVert, Corvane::PreviewTooltip);
