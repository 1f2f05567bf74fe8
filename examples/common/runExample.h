#pragma once

// The life of an example's program, the same for every example: start the engine, set the game
// up, play until it ends, stop the engine, and say on standard error what went wrong, if anything.

#include <functional>
#include <string>

// Starts the engine (reading gv-config.txt, opening gravlen.log and the window), calls `setUp`,
// which returns 0 when the game is ready, and runs the game until it ends (Q, or the window's close
// button). When start-up fails, prints gv::startUpFailure(); when `setUp` fails, the line
// `setUpFailure` gives, asked only then (the configuration has been read by that time). Stops the
// engine in every case. Returns the program's exit status: 0, or 1 when anything failed.
int runExample(const std::function<int()>& setUp, const std::function<std::string()>& setUpFailure);
