#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class MeshText;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Corvane {

// A tooltip lying in the board plane (its local y runs along the world
// depth axis z): a description over a background that grows to fit what the
// tooltip holds. The preview kinds lay out small card previews in a row or
// a column; their spacing comes from the inspect tuning. Main thread only.
class Tooltip : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshText> Description;
  engine::Ref<engine::SpriteRenderer> Background;
  engine::Ref<engine::Transform> Container, Content, Link;

  virtual void Show(bool value);

 protected:
  // Grows the background's height by `growth` and keeps its top edge
  // where the layout wants it: the background moves by the distance its
  // top edge moved, the description, content and link by twice that.
  void GrowBackground(float growth);
  void SetDescription(const std::string& text);

 public:
  BOOST_DESCRIBE_CLASS(Tooltip, (engine::Behaviour), (Description, Background, Container, Content, Link), (),
                       ())
};

class TextTooltip : public Tooltip {
 public:
  void Setup(engine::Vector3 position, const std::string& descriptionText);

  BOOST_DESCRIBE_CLASS(TextTooltip, (Tooltip), (), (), ())
};

class PreviewTooltip : public Tooltip {
 public:
  virtual void Setup(engine::Vector3 position, float spacing, const std::string& description,
                     int32_t previewCount);
  // The base kind lays out nothing: it asserts and adds nothing.
  virtual void AddCardPreview(engine::Ref<engine::GameObject> card, const std::string& cardName);
  int32_t Count() const { return _count; }

 protected:
  int32_t _count = 0;

 public:
  BOOST_DESCRIBE_CLASS(PreviewTooltip, (Tooltip), (), (), ())
};

// Previews side by side over the usable width (the background's width less
// the tuning's horizontal padding), spread for one to five previews; any
// other count puts every preview at the origin. Previews beyond the count
// given to Setup are not placed (one warning).
class PreviewTooltipHor : public PreviewTooltip {
 public:
  void Setup(engine::Vector3 position, float spacing, const std::string& description,
             int32_t previewCount) override;
  void AddCardPreview(engine::Ref<engine::GameObject> card, const std::string& cardName) override;
  void Resize(int32_t count);
  std::vector<engine::Vector3> GetOffsets(int32_t count) const;
  float TotalSpace() const { return _totalSpace; }

 private:
  std::vector<engine::Vector3> _offsets;
  float _totalSpace = 0.0f;

 public:
  BOOST_DESCRIBE_CLASS(PreviewTooltipHor, (PreviewTooltip), (), (), ())
};

// Previews one under another, each with its name as a label to its right.
class PreviewTooltipVert : public PreviewTooltip {
 public:
  void Setup(engine::Vector3 position, float spacing, const std::string& description,
             int32_t previewCount) override;
  void AddCardPreview(engine::Ref<engine::GameObject> card, const std::string& cardName) override;
  void Resize(int32_t size);

 private:
  engine::Vector3 _nextPos;

 public:
  BOOST_DESCRIBE_CLASS(PreviewTooltipVert, (PreviewTooltip), (), (), ())
};

}  // namespace Corvane
