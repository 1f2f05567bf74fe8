// Two windows over the network. Start the listener first, then the connector, each from its own
// folder copy or one after the other in build/examples/net-pieces:
//
//     ./net-pieces                 listens at network_host and network_port (127.0.0.1:9876)
//     ./net-pieces 127.0.0.1       connects to that host at network_port
//
// gv-config.txt turns networking on; GRAVLEN_LOG=other.log keeps the two logs apart.

#include <cstdio>
#include <string>

#include "engine/gravlen.h"
#include "examples/net-pieces/netPieces.h"

int main(int argc, char** argv) {
    gv::GameManager& game = gv::GameManager::getInstance();
    if (game.startUp() != 0) {
        std::fprintf(stderr, "%s\n", gv::startUpFailure().c_str());
        game.shutDown();
        return 1;
    }
    const gv::Config& config = gv::Config::getInstance();
    const bool listener = argc < 2;
    const std::string host = listener ? config.getNetworkHost() : argv[1];
    if (setUpNetPieces(listener, host, config.getNetworkPort()) != 0) {
        std::fprintf(stderr, "Cannot %s %s port %s: see gravlen.log\n", listener ? "listen at" : "connect to",
                     host.c_str(), config.getNetworkPort().c_str());
        game.shutDown();
        return 1;
    }
    game.run();
    game.shutDown();
    return 0;
}
