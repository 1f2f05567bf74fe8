#pragma once

namespace gv {

// The local time of day; false when the calendar time or its local form is unavailable.
bool localTimeOfDay(int& hours, int& minutes, int& seconds);

// Seconds of the calendar time, as used to seed random numbers.
long calendarSeconds();

} // namespace gv
