#pragma once

namespace gv {

// Routes SIGINT and SIGTERM to a flag that the game loop checks at the end of each frame,
// so that a Ctrl-C or a desktop's stop request shuts the engine down cleanly.
void installStopSignalHandlers();
// Gives SIGINT and SIGTERM back their default action once the engine has stopped.
void restoreStopSignalHandlers();
bool stopRequested();
void clearStopRequest();

} // namespace gv
