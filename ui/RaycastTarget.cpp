/*
 * Registers the click receiver with its base and its click interface; its behaviour is inline in
 * the header.
 */
#include "ui/RaycastTarget.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(RaycastTarget, engine::Behaviour, engine::IPointerClickHandler);
