/*
 * Registers the training entry with the engine under its mode selection base, together with its
 * component operations.
 */
#include "tutorial/TutorialTrainingButton.h"

#include "engine/TypeRegistration.h"
#include "tutorial/TutorialEntryPoints.h"

ENGINE_TYPE(Corvane::Scripts::UI::MainMenu::TutorialTrainingButton, RunBasedEvents::ModeSelectMenuItem);

ENGINE_COMPONENT_OPS(Corvane::Scripts::UI::MainMenu::TutorialTrainingButton);
