// Registers every library's components and settings assets with the template registry, once, before any
// template or scene loads (static linking would otherwise drop registrations nobody references).
#pragma once

namespace App {
void RegisterAllTypes();
}
