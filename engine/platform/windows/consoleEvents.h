#pragma once

namespace gv {

// What the engine does with a console control event while the game runs (the handler that
// installStopSignalHandlers() registers): Ctrl+C and Ctrl+Break request a stop; closing the
// console, logging off and shutting down request one too and then hold the system back until
// the engine has stopped (restoreStopSignalHandlers()) or 4.5 s have passed, since the system
// ends the process as soon as the handler returns. Returns whether the event was handled.
// Declared apart so that tests can deliver events where the system cannot send them.
int __stdcall onConsoleEvent(unsigned long event);

} // namespace gv
