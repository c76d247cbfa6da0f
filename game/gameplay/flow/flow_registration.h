// Registers the level flow's component types (GameManager, LevelController, Level) for templates and scenes,
// and the configuration controller the gameplay scene carries.
#pragma once

void RegisterFlowComponents();
