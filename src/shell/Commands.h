// The recorder's X-Plane commands, for a key or joystick button (and for pilots in VR or full
// screen, who cannot reach a window): start, stop, toggle, show the window, pop it out. Each
// acts once, when the key goes down, and lets X-Plane and other handlers go on. They work
// whether or not the windows were ever built; built windows show what they did as if their
// buttons had been pressed.
#pragma once

// XPluginStart: creates the commands (or finds them again: commands outlive a plug-in) and
// registers the handlers. XPluginStop: unregisters them.
void CreateRecorderCommands();
void RemoveRecorderCommands();
