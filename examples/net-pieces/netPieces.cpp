#include "examples/net-pieces/netPieces.h"

#include <string>
#include <vector>

#include "examples/common/exampleWorld.h"

namespace {

const std::vector<std::string> ARENA = {
    "",
    "##################################################",
    "#                                                #",
    "#                                                #",
    "#          ###                       ###         #",
    "#                                                #",
    "#                                                #",
    "#                                                #",
    "#                                                #",
    "#                                                #",
    "#          ###                       ###         #",
    "#                                                #",
    "#                                                #",
    "##################################################",
};

// The attributes sent: only the position, so that each side keeps its own ids and types.
const std::string SENT_ATTRIBUTES = "POSITION,";

// How a piece looks: one character in one colour.
struct Look {
    char character;
    gv::Color color;

    int drawAt(gv::Vector position) const {
        return gv::DisplayManager::getInstance().drawCharacter(position, character, color);
    }
};

// This program's piece, moved by its player.
class Piece : public Walker {
public:
    Piece(gv::Vector start, Look look) : look_(look) {
        setType("Piece");
        setPosition(start);
    }

    int draw() override { return look_.drawAt(getPosition()); }

private:
    Look look_;
};

// The other program's piece: it only shows where the messages say. SPECTRAL, so the two pieces
// never collide (each program decides only its own piece's moves).
class RemotePiece : public gv::Object {
public:
    RemotePiece(gv::Vector start, Look look) : look_(look) {
        setType("RemotePiece");
        setSolidness(gv::SPECTRAL);
        setPosition(start);
    }

    int draw() override { return look_.drawAt(getPosition()); }

private:
    Look look_;
};

// Carries the local piece's position to the other program and applies what comes back.
class Link : public gv::Object {
public:
    Link(gv::Object* local, gv::Object* remote, int connection)
        : local_(local), remote_(remote), connection_(connection) {
        setType("Link");
        setSolidness(gv::SPECTRAL);
        setVisible(false);
        registerInterest(gv::NETWORK_EVENT); // delivered by the network manager
        registerInterest(gv::STEP_EVENT);
    }

    int eventHandler(const gv::Event* event) override {
        if (event->getType() == gv::STEP_EVENT) {
            sendIfMoved();
            return 1;
        }
        if (event->getType() == gv::NETWORK_EVENT) {
            network(*static_cast<const gv::EventNetwork*>(event));
            return 1;
        }
        return 0;
    }

private:
    void network(const gv::EventNetwork& event) {
        gv::NetworkManager& network = gv::NetworkManager::getInstance();
        switch (event.getLabel()) {
        case gv::NETWORK_ACCEPT: // the other program connected to us
            connection_ = event.getSocketIndex();
            send();
            break;
        case gv::NETWORK_DATA: { // a whole message is waiting: read it, or it is announced again
            std::string text;
            if (network.receiveMessage(event.getSocketIndex(), text) == 1) {
                remote_->deserialize(text);
                gv::EventView received(RECEIVED_COUNTER, 1, true);
                gv::WorldManager::getInstance().onEvent(&received);
            }
            break;
        }
        case gv::NETWORK_CLOSE: // the other program has gone
            connection_ = -1;
            remote_->setVisible(false);
            break;
        default:
            break;
        }
    }

    // Sends the position once it has changed since it was last sent (serialize clears the flag).
    void sendIfMoved() {
        if (connection_ >= 0 && local_->isModified(gv::POSITION)) {
            send();
        }
    }

    void send() {
        gv::NetworkManager::getInstance().sendMessage(connection_, local_->serialize(SENT_ATTRIBUTES));
    }

    gv::Object* local_;
    gv::Object* remote_;
    // Index of the connection in the network manager's list; -1 while there is none.
    int connection_;
};

} // namespace

int setUpNetPieces(bool listener, const std::string& host, const std::string& port) {
    gv::NetworkManager& network = gv::NetworkManager::getInstance();
    int connection = -1;
    if (listener) {
        // Connections are taken by the game loop, which announces each with an accept event.
        if (network.listen(host, port) != 0) {
            return -1;
        }
    } else {
        connection = network.connect(host, port);
        if (connection < 0) {
            return -1;
        }
    }
    buildWalls(ARENA);
    const gv::Vector localStart = listener ? LISTENER_START : CONNECTOR_START;
    const gv::Vector remoteStart = listener ? CONNECTOR_START : LISTENER_START;
    auto* local = new Piece(localStart, {listener ? '1' : '2', gv::GREEN});
    auto* remote = new RemotePiece(remoteStart, {listener ? '2' : '1', gv::MAGENTA});
    new Link(local, remote, connection);
    addCounter(RECEIVED_COUNTER, gv::TOP_LEFT, gv::MAGENTA);
    gv::ViewObject* help =
        addCounter(listener ? "Listening: you are 1" : "Connected: you are 2", gv::BOTTOM_CENTER, gv::GREEN);
    help->setDrawValue(false);
    return 0;
}
