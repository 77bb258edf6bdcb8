/*
 * Passes the quit request straight on to the engine's application.
 */
#include "ui/QuitButton.h"

#include "engine/Application.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(QuitButton, engine::Behaviour);

void QuitButton::QuitApplication() { engine::Application::Quit(); }
