#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/MetaGameEnums.h"
#include "platform/json/JsonSpec.h"
#include "tutorial/MetaNueStep.h"

namespace Corvane {

// The player's tutorial descriptor from the gateway's "menu" call: the script
// due now, the tutorial tags already reached (server order) and the match
// types the server proposes (member names on the wire).
//
// Two descriptors are equal when both tag lists and both mode lists are
// present and equal element by element; the script id and the steps take no
// part, so a reply with other steps but the same tags does not replace the
// held descriptor.
struct MenuDescriptor {
  std::string NueId;
  std::optional<std::vector<std::string>> Tags;
  std::optional<std::vector<SharedConstants::MatchType>> GameModes;
  std::optional<std::vector<MetaNueStep>> Steps;

  // The first proposed mode, Default without any.
  SharedConstants::MatchType PrimaryGameMode() const;

  // Null-aware equality: an absent descriptor equals only an absent one.
  static bool AreEqual(const MenuDescriptor* a, const MenuDescriptor* b);
  bool Equals(const MenuDescriptor& other) const { return AreEqual(this, &other); }
  friend bool operator==(const MenuDescriptor& a, const MenuDescriptor& b) { return AreEqual(&a, &b); }

  std::size_t Hash() const;

  // "MENU [tags] id modes\n\tstep\n\tstep".
  std::string ToString() const;

  BOOST_DESCRIBE_CLASS(MenuDescriptor, (), (NueId, Tags, GameModes, Steps), (), ())
};
CORVANE_JSON(MenuDescriptor, AsIs, (NueId, Name("nueId")), (Tags, Name("tags")),
             (GameModes, Name("gameModes"), EnumAsName), (Steps, Name("nueSteps"), OmitIfEmpty))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::MenuDescriptor);
