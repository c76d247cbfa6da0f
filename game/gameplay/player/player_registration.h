// Registers the tray's, the character's and the tutorial hand's component types for templates.
#pragma once

void RegisterPlayerComponents();
