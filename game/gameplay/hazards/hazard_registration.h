// Registers the hazards and goals with the template registry (once, before loading content).
#pragma once

void RegisterHazardComponents();
