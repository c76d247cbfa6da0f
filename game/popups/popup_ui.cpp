/*
 * Reads the stored coin total and writes it back 100 higher.
 */
#include "game/popups/popup_ui.h"

#include "game/data/data.h"

void PopupUI::Debugging() { Data::SetCurrencyTotal(Data::CurrencyTotal() + 100); }
