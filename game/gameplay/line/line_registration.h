// Registers the line drawer's component types for templates and scenes.
#pragma once

void RegisterLineComponents();
