// The network receive path over a real loopback connection. The first byte says how the peer
// ends (bit 0: it stops sending, bit 1: it closes); the rest is what it sends. Each input gets a
// fresh connection, so that a case replays the same way on its own.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Config.h"
#include "engine/network/NetworkManager.h"
#include "engine/platform/socket.h"
#include "fuzz/fuzzSupport.h"

namespace {

// Small enough that whole messages are within the fuzzer's reach.
constexpr int MAX_MESSAGE = 512;
constexpr int DRAIN_ROUNDS = 64;

gv::NetworkManager& network() { return gv::NetworkManager::getInstance(); }

// Lets the manager take everything that has arrived, reading each message it announces.
void drain() {
    for (int round = 0; round < DRAIN_ROUNDS && network().getNumConnections() > 0; round++) {
        if (network().genDataEvents(0) != 1) {
            return;
        }
        std::string payload;
        if (network().receiveMessage(0, payload) == 1 &&
            payload.size() + gv::MESSAGE_PREFIX_BYTES > static_cast<std::size_t>(MAX_MESSAGE)) {
            __builtin_trap();
        }
    }
}

void sendAll(int peer, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int sent = gv::socketSend(peer, bytes.data() + done, static_cast<int>(bytes.size() - done));
        if (sent < 0) {
            return;
        }
        if (sent == 0) {
            drain(); // the manager must read before the peer can send more
        }
        done += static_cast<std::size_t>(sent);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gvfuzz::startQuietLog();
    gv::Config::getInstance().loadConfig("network_max_message:" + std::to_string(MAX_MESSAGE) + ",");
    if (network().startUp() != 0 || network().listen("127.0.0.1", "0") != 0) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int peer = gv::socketConnect("127.0.0.1", std::to_string(network().getListeningPort()), 1000);
    if (!gv::isValidSocket(peer) || network().accept() != 0) {
        std::abort();
    }
    sendAll(peer, gvfuzz::text(data + 1, size - 1));
    if (data[0] & 1) {
        gv::socketShutdownSending(peer);
    }
    if (data[0] & 2) {
        gv::socketClose(peer);
    }
    drain();
    while (network().getNumConnections() > 0) {
        network().close(0);
    }
    if (!(data[0] & 2)) {
        gv::socketClose(peer);
    }
    return 0;
}
