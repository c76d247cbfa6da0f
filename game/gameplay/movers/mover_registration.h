// Registers the path, bobbing and rotating movers with the template registry (once, before loading content).
#pragma once

void RegisterMoverComponents();
