#pragma once

#include <optional>
#include <span>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/Format.h"
#include "common/HfnText.h"
#include "common/LocalizedString.h"

namespace Harrowfen::Localization {

// A text component bound to a key: it shows _Text's text and follows the
// text source. It refreshes when it wakes (while the game runs) and on every
// change of the source, synchronously inside that change, so every live
// bound text shows the new texts within the frame the source changed in.
// Arguments of the last Format are kept and used again by each refresh.
template <class Plain>
class LocalizedTextOf : public Plain {
 public:
  LocalizedString _Text;
  // Arguments of the last Format; absent before the first.
  std::optional<std::vector<Corvane::FormatArg>> FormatArgs;

  LocalizedString& Text() { return _Text; }
  // Keeps args and shows the text formatted with them.
  void Format(std::span<const Corvane::FormatArg> args);
  // Shows the text again (formatted with FormatArgs when there are some).
  void RefreshText();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void HandleSourceChanged() { RefreshText(); }
};

class LocalizedText : public LocalizedTextOf<HfnText> {
 private:
  BOOST_DESCRIBE_CLASS(LocalizedText, (HfnText), (_Text), (), ())
};
class LocalizedMeshText : public LocalizedTextOf<HfnMeshText> {
 private:
  BOOST_DESCRIBE_CLASS(LocalizedMeshText, (HfnMeshText), (_Text), (), ())
};
class LocalizedUiMeshText : public LocalizedTextOf<HfnUiMeshText> {
 private:
  BOOST_DESCRIBE_CLASS(LocalizedUiMeshText, (HfnUiMeshText), (_Text), (), ())
};

extern template class LocalizedTextOf<HfnText>;
extern template class LocalizedTextOf<HfnMeshText>;
extern template class LocalizedTextOf<HfnUiMeshText>;

}  // namespace Harrowfen::Localization
