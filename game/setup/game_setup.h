// What the game needs of the engine before its first scene loads, shared by the game, the level checker and the
// tests: every library's component and settings types registered, the named layers and the cross-library links.
#pragma once

namespace GameSetup {

// Registers every component and settings-asset type of the platform, framework and game (idempotent).
void RegisterAllTypes();

// Names the layers the scenes use and links what the lower libraries cannot see; run again after an engine reset.
void ConfigureEngine();

// Registers the framework's load-time hooks (its start-up, the tween engine's frame hooks); call once before the
// first scene loads.
void RegisterLoadHooks();

// Undoes what a game run in-process leaves behind (the level checker's replays, the benchmarks): the cross-library
// links, the published config, running tweens, the ad layer, cached resources, the loaded scenes and the open
// player prefs, so the next run starts as the game does.
void EndSession();

}  // namespace GameSetup
