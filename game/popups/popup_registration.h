// Template fields of the popup base, the registry, the button and the two plain popups. Popups of other folders
// describe their own fields after AddPopupFields(fields).
#pragma once

#include "game/popups/popup.h"
#include "platform/assets/field_codec.h"
#include "platform/assets/field_table.h"
#include "platform/assets/object_codecs.h"

ZELVANE_ENUM(ShowAnimationType, {"OutBack", ShowAnimationType::OutBack}, {"Flip", ShowAnimationType::Flip})
ZELVANE_ENUM(HideAnimationType, {"InBack", HideAnimationType::InBack}, {"Fade", HideAnimationType::Fade})

template <class T>
void AddPopupFields(Engine::FieldTable<T>& fields) {
  fields.Add("Background", &Popup::Background)
      .Add("Container", &Popup::Container)
      .Add("UseShowAnimation", &Popup::UseShowAnimation)
      .Add("ShowAnimationType", &Popup::ShowAnimationType)
      .Add("UseHideAnimation", &Popup::UseHideAnimation)
      .Add("HideAnimationType", &Popup::HideAnimationType);
}

// Call once before loading content.
void RegisterPopupComponents();
