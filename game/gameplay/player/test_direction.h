// A design aid: draws an object's axes while levels are laid out; nothing at run time.
#pragma once

#include "platform/engine/component.h"

class TestDirection : public Engine::MonoBehaviour {};
