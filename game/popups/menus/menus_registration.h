// Template fields and button methods of the menus opened from the home screen.
#pragma once

// Call once before loading content (after RegisterPopupComponents and RegisterScreenComponents).
void RegisterMenuComponents();
