#pragma once

#include <span>
#include <string_view>

#include <boost/describe/class.hpp>

#include "common/Format.h"
#include "engine/ui/TextGraphic.h"

namespace Harrowfen::Localization {

// The game's plain text components, one per text kind: the engine's text
// with two setters that look a key up in the current text source.
template <class Kind>
class HfnTextOf : public Kind {
 public:
  // The text of id.
  void SetFromLocId(std::string_view id);
  // The text of id with "{0}", "{1}", ... filled; what cannot be filled stays as written.
  void FormatFromLocId(std::string_view id, std::span<const Corvane::FormatArg> args);
};

// Legacy UI text.
class HfnText : public HfnTextOf<engine::Text> {
 private:
  BOOST_DESCRIBE_CLASS(HfnText, (engine::Text), (), (), ())
};
// 3D text of the text facility.
class HfnMeshText : public HfnTextOf<engine::MeshText> {
 private:
  BOOST_DESCRIBE_CLASS(HfnMeshText, (engine::MeshText), (), (), ())
};
// UI text of the text facility.
class HfnUiMeshText : public HfnTextOf<engine::UiMeshText> {
 private:
  BOOST_DESCRIBE_CLASS(HfnUiMeshText, (engine::UiMeshText), (), (), ())
};

extern template class HfnTextOf<engine::Text>;
extern template class HfnTextOf<engine::MeshText>;
extern template class HfnTextOf<engine::UiMeshText>;

}  // namespace Harrowfen::Localization
