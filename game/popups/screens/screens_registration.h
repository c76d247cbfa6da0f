// Template fields and button methods of the screens, the coin displays and the UI effects.
#pragma once

#include "game/popups/screens/popup_gift.h"
#include "platform/assets/field_table.h"

void DescribeFields(Engine::FieldTable<TypeGift>& fields);

// Call once before loading content (after RegisterPopupComponents).
void RegisterScreenComponents();
