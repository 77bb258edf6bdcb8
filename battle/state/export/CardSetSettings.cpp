/*
 * Registers the card set asset with the engine and makes a set's table row from Set and Visible;
 * CanLoad stays out.
 */
#include "battle/state/export/CardSetSettings.h"

#include "battle/state/export/DataSchema.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::CardSetSettings, Tolvar::PrefScriptableObject);

namespace Corvane {

std::string CardSetSettings::CardSetSetting::ToSqliteInsertString() const {
  return CardSetSqliteInsertString(Set, Visible);
}

}  // namespace Corvane
