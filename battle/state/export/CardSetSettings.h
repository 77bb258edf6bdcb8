#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/GameConstants.h"
#include "common/PrefScriptableObject.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// The card sets of the content: which are shown to players and which can be
// loaded. It yields the rows of the local database's card_sets table; the
// asset's override file holds "SetSettings" as a list of
// {"Set": name, "Visible": bool, "CanLoad": bool}. Content authoring only.
class CardSetSettings : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(CardSetSettings)

 public:
  struct CardSetSetting {
    GameConstants::CardSet Set = GameConstants::CardSet::Base;
    bool Visible = false;
    bool CanLoad = false;

    // A set that can be loaded or is shown is packed, even when hidden.
    bool ShouldBeInAssetBundles() const { return CanLoad || Visible; }
    // "INSERT INTO card_sets (id, name, visible) VALUES (1, 'Kelmar', 1);"
    std::string ToSqliteInsertString() const;
  };

  CardSetSettings() = default;

  std::vector<CardSetSetting> SetSettings;
};

BOOST_DESCRIBE_STRUCT(CardSetSettings::CardSetSetting, (), (Set, Visible, CanLoad))
CORVANE_JSON(CardSetSettings::CardSetSetting, AsIs, (Set, EnumAsName))
BOOST_DESCRIBE_STRUCT(CardSetSettings, (Tolvar::PrefScriptableObject), (SetSettings))

}  // namespace Corvane
