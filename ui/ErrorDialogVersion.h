/*
 * Holds the choice between two error dialog kinds as an asset, set through two setters and read
 * through IsProductionVersion.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/DataAsset.h"

namespace Corvane {

// Which error dialog the build shows: the developer's or the player's.
class ErrorDialogVersion : public engine::DataAsset {
 public:
  // Within this class the name hides the global ErrorDialog, which is the dialog itself.
  enum class ErrorDialog { Developer = 0, Production = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(ErrorDialog, Developer, Production)

  ErrorDialog Version = ErrorDialog::Developer;

  void SetDeveloper() { Version = ErrorDialog::Developer; }
  void SetProduction() { Version = ErrorDialog::Production; }
  bool IsProductionVersion() const { return Version == ErrorDialog::Production; }

  BOOST_DESCRIBE_CLASS(ErrorDialogVersion, (engine::DataAsset), (Version), (), ())
};

}  // namespace Corvane
