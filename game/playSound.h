#pragma once

#include <string>

// Plays the sound `label` once. A label that is not loaded plays nothing (the resource
// manager logs it).
void playSound(const std::string& label);

// Starts (or resumes) the music `label`, looping. A label that is not loaded plays nothing.
void playMusic(const std::string& label);
