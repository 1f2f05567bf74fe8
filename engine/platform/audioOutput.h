#pragma once

namespace gv {

// Where audio goes. Without a sound device the audio library fails every call, writing error
// lines without end, and nothing ever plays; sent to its silent output instead, sounds and
// music play as usual (status, position, looping), only nobody hears them.
enum class AudioOutput {
    DEVICE, // a sound device was found; the audio library chooses it
    SILENT, // no sound device: audio plays into the silent output
    USER,   // the user chose the audio library's output (ALSOFT_DRIVERS is set)
};

// Makes the choice; call before the first audio object is built, since the audio library
// reads it only once per process.
AudioOutput chooseAudioOutput();
// Sends all audio to the silent output, for programs that never play any (tools). Call
// before the first audio object is built.
void silenceAudio();

} // namespace gv
