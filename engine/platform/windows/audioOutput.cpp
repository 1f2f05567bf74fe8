#include "engine/platform/audioOutput.h"

#include <cstdlib>

#include <windows.h>

#include <mmsystem.h>

namespace gv {

namespace {

// The audio library's list of output drivers, and its driver that plays into nothing.
const char* const DRIVERS_VARIABLE = "ALSOFT_DRIVERS";
const char* const SILENT_DRIVER = "null";

} // namespace

AudioOutput chooseAudioOutput() {
    if (std::getenv(DRIVERS_VARIABLE)) {
        return AudioOutput::USER;
    }
    // A machine with no playback device (a server, a virtual machine without sound).
    if (waveOutGetNumDevs() > 0) {
        return AudioOutput::DEVICE;
    }
    _putenv_s(DRIVERS_VARIABLE, SILENT_DRIVER);
    return AudioOutput::SILENT;
}

void silenceAudio() { _putenv_s(DRIVERS_VARIABLE, SILENT_DRIVER); }

} // namespace gv
