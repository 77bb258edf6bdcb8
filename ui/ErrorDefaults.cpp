/*
 * Registers ErrorDefaults and the header-only ErrorDialogVersion as engine data assets.
 */
#include "ui/ErrorDefaults.h"

#include "engine/TypeRegistration.h"
#include "ui/ErrorDialogVersion.h"

ENGINE_TYPE(Corvane::ErrorDefaults, engine::DataAsset);
ENGINE_TYPE(Corvane::ErrorDialogVersion, engine::DataAsset);
