// Registers the creatures and the animator wrapper with the template registry (once, before loading content).
#pragma once

void RegisterCreatureComponents();
