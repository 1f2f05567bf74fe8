// Two windows over the network. Start the listener first, then the connector, each from its own
// folder copy or one after the other in build/examples/net-pieces:
//
//     ./net-pieces                 listens at network_host and network_port (127.0.0.1:9876)
//     ./net-pieces 127.0.0.1       connects to that host at network_port
//
// gv-config.txt turns networking on; GRAVLEN_LOG=other.log keeps the two logs apart.

#include <string>

#include "engine/gravlen.h"
#include "examples/common/runExample.h"
#include "examples/net-pieces/netPieces.h"

int main(int argc, char** argv) {
    const bool listener = argc < 2;
    const gv::Config& config = gv::Config::getInstance();
    // Read only once the engine has started, when the configuration is loaded.
    auto host = [&] { return listener ? config.getNetworkHost() : std::string(argv[1]); };
    return runExample([&] { return setUpNetPieces(listener, host(), config.getNetworkPort()); },
                      [&] {
                          return std::string("Cannot ") + (listener ? "listen at " : "connect to ") + host() +
                                 " port " + config.getNetworkPort() + ": see gravlen.log";
                      });
}
