#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// The drop-rate block of packs: two lines of text and a help link.
// allowDefault fills a line without a key of its own with the pack texts
// ("pack_drop_rate", "pack_rare_drop_rate") and keeps the default link;
// without it such a line stays as it is and the link button hides. Line 1
// loses its carriage returns.
struct DropRateBanner {
  static constexpr const char* PackDropRateKey = "pack_drop_rate";
  static constexpr const char* PackRareDropRateKey = "pack_rare_drop_rate";

  engine::Ref<engine::GameObject> layout;
  engine::Ref<engine::TextGraphic> line1, line2;
  engine::Ref<engine::GameObject> link;

  void Init(bool allowDefault, const std::string& locKey1, const std::string& locKey2,
            const std::string& detailsLink, std::string& currentLink) const;
};

// The pack drop rates on a pack item's forge inspect, with the link to the
// help article on pack contents (set on the template). Main thread only.
class MultiPacksForgeInspect : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _dropRateLayout;
  engine::Ref<engine::TextGraphic> _dropRate1, _dropRate2;
  engine::Ref<engine::GameObject> _linkButton;
  std::string _detailsLink;

  void InitDropRateBanner(bool allowDefault, const std::string& locKey1, const std::string& locKey2,
                          const std::string& detailsLink);
  void OnDropRateLinkClicked();

  BOOST_DESCRIBE_CLASS(MultiPacksForgeInspect, (engine::Behaviour),
                       (_dropRateLayout, _dropRate1, _dropRate2, _linkButton, _detailsLink), (), ())

 protected:
  void Start() override;
};

}  // namespace Corvane
