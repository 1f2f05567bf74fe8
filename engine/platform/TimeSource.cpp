/*
 * Returns the installed time source, else one system source kept for the whole process.
 */
#include "engine/platform/TimeSource.h"

#include "engine/platform/SystemTimeSource.h"

namespace gv {

namespace {

SystemTimeSource systemSource;
TimeSource* installed = nullptr;

} // namespace

TimeSource& TimeSource::current() { return installed ? *installed : systemSource; }

void TimeSource::install(TimeSource* source) { installed = source; }

} // namespace gv
