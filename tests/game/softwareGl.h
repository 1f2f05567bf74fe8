#pragma once

#include <string>
#include <vector>

// Mesa's software OpenGL driver, which draws the windows on the test X server, loses two small
// blocks on every run that draws, and unloads itself before the leak check runs, so that its
// blocks cannot even be named. These helpers keep the driver loaded, so that the test binary's
// leak check can recognise and pass over them, and pick out of a leak report the leaks that are
// not the driver's.
void keepSoftwareGlDriverLoaded();

// The blocks of a LeakSanitizer report (one per leak) with a frame that names one of `ours` (the
// program's file, the source folder): the leaks of the program itself. The driver's blocks show
// no such frame, as the driver has no frame pointers to walk back to the caller.
std::vector<std::string> leaksOfTheProgram(const std::string& report, const std::vector<std::string>& ours);
