#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/TypeCode.h"
#include "engine/math/Vector2.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextColorGradient.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A text on a rectangle, measured by the metric model of TextLayout.
// Wrapping uses the rectangle's width (no wrapping without a rectangle).
// As a layout element it reports its preferred width (unwrapped) and its
// preferred height at the current width, so a layout pass that sets the
// width first gets the height of the wrapped text. Changing the text or a
// setting marks mesh and layout dirty; textInfo() lays the text out again
// when something changed (a font asset edited in place counts from the next
// change or ForceMeshUpdate).
class TextGraphic : public Graphic, public ILayoutElement {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  Ref<FontAsset> font() const { return font_; }
  void SetFont(Ref<FontAsset> font);
  Ref<SpriteAsset> spriteAsset() const { return spriteAsset_; }
  void SetSpriteAsset(Ref<SpriteAsset> sprites);
  bool richText() const { return richText_; }
  void SetRichText(bool on);
  bool enableWordWrapping() const { return enableWordWrapping_; }
  void SetEnableWordWrapping(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  // With the vertex gradient on, each glyph's corners take the gradient's
  // colours (the preset's when one is set) times the glyph's colour.
  bool enableVertexGradient() const { return enableVertexGradient_; }
  void SetEnableVertexGradient(bool on);
  const VertexGradient& colorGradient() const { return colorGradient_; }
  void SetColorGradient(const VertexGradient& g);
  Ref<TextColorGradient> colorGradientPreset() const { return colorGradientPreset_; }
  void SetColorGradientPreset(Ref<TextColorGradient> preset);
  // The corner colours glyphs get (white corners with the gradient off).
  VertexGradient shownGradient() const;

  // The laid-out text at the rectangle's current width.
  const TextInfo& textInfo() const;
  void ForceMeshUpdate();
  // The text without its tags.
  const std::string& GetParsedText() const { return textInfo().parsedText; }
  // Size of some text in this component's style, wrapped at width (<= 0: no wrap).
  Vector2 GetPreferredValues(const std::string& text, float width) const;
  // The laid-out text is taller than the rectangle.
  bool isTextOverflowing() const;

  float minWidth() const override { return 0.0f; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1.0f; }
  float minHeight() const override { return 0.0f; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1.0f; }

 protected:
  TextGraphic() = default;
  void OnPopulateMesh(VertexHelper& vh) override;
  void OnRectTransformDimensionsChange() override;

 private:
  TextStyle Style() const;
  float WrapWidth() const;
  void Changed();

  std::string text_;
  float fontSize_ = 36.0f;
  Ref<FontAsset> font_;
  Ref<SpriteAsset> spriteAsset_;
  bool richText_ = true;
  bool enableWordWrapping_ = true;
  float lineSpacing_ = 0.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool enableVertexGradient_ = false;
  VertexGradient colorGradient_;
  Ref<TextColorGradient> colorGradientPreset_;
  mutable TextInfo info_;
  mutable bool infoValid_ = false;
  mutable float infoWidth_ = 0.0f;
  mutable float preferredWidth_ = -1.0f;  // unwrapped; -1 until measured

  BOOST_DESCRIBE_CLASS(TextGraphic, (Graphic), (), (),
                       (text_, fontSize_, font_, spriteAsset_, richText_, enableWordWrapping_, lineSpacing_,
                        alignment_, enableVertexGradient_, colorGradient_, colorGradientPreset_))
};

// The three text kinds: the engine's plain UI text, and the text facility's
// UI text and 3D text (placed in the world rather than on a canvas).
class Text : public TextGraphic {
 public:
  Text() = default;

 private:
  BOOST_DESCRIBE_CLASS(Text, (TextGraphic), (), (), ())
};

class UiMeshText : public TextGraphic {
 public:
  UiMeshText() = default;

 private:
  BOOST_DESCRIBE_CLASS(UiMeshText, (TextGraphic), (), (), ())
};

class MeshText : public TextGraphic {
 public:
  MeshText() = default;

 private:
  BOOST_DESCRIBE_CLASS(MeshText, (TextGraphic), (), (), ())
};

}  // namespace engine

ENGINE_TYPE_EXTERN(engine::TextGraphic);
