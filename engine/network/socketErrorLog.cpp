/*
 * Logs the platform's last socket error code and its text as one tab-indented line.
 */
#include "engine/network/socketErrorLog.h"

#include "engine/core/LogManager.h"
#include "engine/platform/socket.h"

namespace gv {

void writeSocketError() {
    const int error = lastSocketError();
    LogManager::getInstance().writeLog("\t%d - %s", error, socketErrorText(error).c_str());
}

} // namespace gv
