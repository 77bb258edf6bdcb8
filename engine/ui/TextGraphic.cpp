/*
 * Caches the layout of a text for one rectangle width and turns it into a quad per visible
 * character. Setters that affect measuring go through Changed, which drops the caches and marks
 * mesh and layout dirty; those that only move or tint glyphs mark the vertices alone. Readers get
 * the layout from textInfo, which computes it on demand. OnPopulateMesh lays the text out afresh
 * and writes baseline and vertexIndex back into the cached characters, so those two are filled in
 * only once a mesh has been built.
 */
#include "engine/ui/TextGraphic.h"

#include "engine/TypeRegistration.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextColorGradient.h"

ENGINE_TYPE(engine::TextGraphic, engine::Graphic, engine::ILayoutElement);
ENGINE_TYPE(engine::Text, engine::TextGraphic);
ENGINE_TYPE(engine::UiMeshText, engine::TextGraphic);
ENGINE_TYPE(engine::MeshText, engine::TextGraphic);
ENGINE_TYPE(engine::TextColorGradient, engine::DataAsset);

namespace engine {

void TextGraphic::Changed() {
  infoValid_ = false;
  preferredWidth_ = -1.0f;
  SetVerticesDirty();
  SetLayoutDirty();
}

void TextGraphic::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}
void TextGraphic::SetFontSize(float size) {
  fontSize_ = size;
  Changed();
}
void TextGraphic::SetFont(Ref<FontAsset> font) {
  font_ = std::move(font);
  Changed();
}
void TextGraphic::SetSpriteAsset(Ref<SpriteAsset> sprites) {
  spriteAsset_ = std::move(sprites);
  Changed();
}
void TextGraphic::SetRichText(bool on) {
  richText_ = on;
  Changed();
}
void TextGraphic::SetEnableWordWrapping(bool on) {
  enableWordWrapping_ = on;
  Changed();
}
void TextGraphic::SetLineSpacing(float s) {
  lineSpacing_ = s;
  Changed();
}
void TextGraphic::SetAlignment(TextAnchor a) {
  alignment_ = a;
  // Alignment is not part of TextStyle: it only shifts lines in OnPopulateMesh, so the cached
  // layout and preferred sizes stay valid.
  SetVerticesDirty();
}

void TextGraphic::SetEnableVertexGradient(bool on) {
  enableVertexGradient_ = on;
  SetVerticesDirty();
}
void TextGraphic::SetColorGradient(const VertexGradient& g) {
  colorGradient_ = g;
  SetVerticesDirty();
}
void TextGraphic::SetColorGradientPreset(Ref<TextColorGradient> preset) {
  colorGradientPreset_ = std::move(preset);
  SetVerticesDirty();
}
VertexGradient TextGraphic::shownGradient() const {
  // A default gradient is white in all corners, which leaves the glyph colour unchanged when
  // multiplied.
  if (!enableVertexGradient_) return {};
  if (const TextColorGradient* p = colorGradientPreset_.get()) return p->gradient;
  return colorGradient_;
}

TextStyle TextGraphic::Style() const {
  TextStyle s;
  s.fontSize = fontSize_;
  s.font = font_;
  s.spriteAsset = spriteAsset_;
  s.color = color();
  s.richText = richText_;
  s.wordWrap = enableWordWrapping_;
  s.lineSpacing = lineSpacing_;
  return s;
}

float TextGraphic::WrapWidth() const {
  const RectTransform* rt = rectTransform();
  // Zero tells TextLayout not to wrap, so a rectangle of zero width behaves like a missing one.
  return rt ? rt->rect().width : 0.0f;
}

// The reference points at the cache, so a later call that lays out again changes what the caller
// holds.
const TextInfo& TextGraphic::textInfo() const {
  const float w = WrapWidth();
  // Laid out again after a change of the text, a setting or the width. A
  // font asset changed in place (a fallback added) shows at the next change
  // or ForceMeshUpdate, as a mesh would.
  if (!infoValid_ || w != infoWidth_) {
    info_ = TextLayout::Compute(text_, Style(), w);
    infoWidth_ = w;
    infoValid_ = true;
  }
  return info_;
}

void TextGraphic::ForceMeshUpdate() {
  infoValid_ = false;
  preferredWidth_ = -1.0f;
  Rebuild();
}

Vector2 TextGraphic::GetPreferredValues(const std::string& text, float width) const {
  const TextInfo info = TextLayout::Compute(text, Style(), width);
  // The first component is the unwrapped width and the second the height wrapped at width, so the
  // first can exceed width.
  return {TextLayout::PreferredWidth(text, Style()), info.height};
}

float TextGraphic::preferredWidth() const {
  if (preferredWidth_ < 0.0f) preferredWidth_ = TextLayout::PreferredWidth(text_, Style());
  return preferredWidth_;
}
float TextGraphic::preferredHeight() const { return textInfo().height; }

bool TextGraphic::isTextOverflowing() const {
  const RectTransform* rt = rectTransform();
  // The tolerance keeps rounding from reporting overflow in a rectangle sized exactly to the text.
  return rt && textInfo().height > rt->rect().height + 1e-4f;
}

void TextGraphic::OnRectTransformDimensionsChange() {
  // preferredWidth_ is kept, because the unwrapped width does not depend on the rectangle.
  infoValid_ = false;
  Graphic::OnRectTransformDimensionsChange();
}

void TextGraphic::OnPopulateMesh(VertexHelper& vh) {
  // textInfo compares only the flag and the width, so it would not notice a new color(); dropping
  // the cache picks up the current style.
  infoValid_ = false;
  textInfo();
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  const auto a = static_cast<int32_t>(alignment_);
  // Relies on anchors numbered in rows of three: 5 gives column 2 and row 1, so alignX 1 (right)
  // and alignY 0.5 (middle).
  const float alignX = static_cast<float>(a % 3) * 0.5f;
  const float alignY = static_cast<float>(a / 3) * 0.5f;
  const float top = r.yMax() - (r.height - info_.height) * alignY;
  // Must match the line spacing in TextLayout::Compute, or the drawn lines would not fill
  // info_.height.
  const float step = info_.lineHeight + lineSpacing_ * fontSize_;
  const VertexGradient g = shownGradient();
  for (TextCharacterInfo& ci : info_.characterInfo) {
    const float yTop = top - step * static_cast<float>(ci.lineNumber);
    const float yBottom = yTop - info_.lineHeight;
    ci.baseline = yBottom;
    // Spaces and line breaks get no quad and keep -1.
    ci.vertexIndex = -1;
    if (!ci.isVisible) continue;
    const TextLineInfo& line = info_.lineInfo[static_cast<std::size_t>(ci.lineNumber)];
    const float left = r.xMin() + (r.width - line.width) * alignX + ci.x;
    ci.vertexIndex = vh.currentVertCount();
    vh.AddQuad({left, yBottom, 0}, {left, yTop, 0}, {left + ci.advance, yTop, 0},
               {left + ci.advance, yBottom, 0}, ci.color);
    std::vector<UIVertex>& v = vh.vertices();
    const auto i = static_cast<std::size_t>(ci.vertexIndex);
    v[i].color = ci.color * g.bottomLeft;
    v[i + 1].color = ci.color * g.topLeft;
    v[i + 2].color = ci.color * g.topRight;
    v[i + 3].color = ci.color * g.bottomRight;
  }
}

}  // namespace engine

ENGINE_TYPE_INSTANTIATE(engine::TextGraphic);
