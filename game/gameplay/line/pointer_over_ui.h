// The first-touch test shared by the tray and the line drawer: is the pointer over a UI object that blocks
// drawing (any UI object hit by the event system's ray cast that is not on the "BackGround" layer)?
#pragma once

bool IsPointerOverBlockingUI();
