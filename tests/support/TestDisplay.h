#pragma once

#include <string>

// Points DISPLAY at an X server for tests that open a window: the Xvfb that the test run started
// (its state file named by GV_XVFB_STATE), or else a private Xvfb started on first use and stopped
// when the process exits. Returns false, with the reason in `error`, when no server can be had.
bool useTestDisplay(std::string& error);
