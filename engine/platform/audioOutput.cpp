#include "engine/platform/audioOutput.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace gv {

namespace {

// The audio library's list of output drivers, and its driver that plays into nothing.
const char* const DRIVERS_VARIABLE = "ALSOFT_DRIVERS";
const char* const SILENT_DRIVER = "null";

bool pathExists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

// A sound server the current user can reach (PulseAudio, or PipeWire speaking its protocol).
bool hasSoundServer() {
    if (std::getenv("PULSE_SERVER")) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && pathExists(std::filesystem::path(runtime) / "pulse" / "native");
}

// A kernel playback device: ALSA names them pcmC<card>D<device>p.
bool hasPlaybackDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') {
            return true;
        }
    }
    return pathExists("/dev/dsp");
}

} // namespace

AudioOutput chooseAudioOutput() {
    if (std::getenv(DRIVERS_VARIABLE)) {
        return AudioOutput::USER;
    }
    if (hasSoundServer() || hasPlaybackDevice()) {
        return AudioOutput::DEVICE;
    }
    setenv(DRIVERS_VARIABLE, SILENT_DRIVER, 0);
    return AudioOutput::SILENT;
}

void silenceAudio() { setenv(DRIVERS_VARIABLE, SILENT_DRIVER, 1); }

} // namespace gv
