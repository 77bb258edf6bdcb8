/*
 * Registers the keyboard blocker with the engine as a CanvasDialog.
 */
#include "ui/IOSKeyboardBlocker.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::IOSKeyboardBlocker, CanvasDialog);
