#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/dataFolder.h"
#include "engine/core/startUpFailure.h"
#include "engine/core/version.h"
#include "engine/platform/paths.h"
#include "engine/platform/userMessage.h"
#include "game/setUp.h"

namespace {

// Where the game's data may be, in this order: the working directory (""), beside the executable,
// the source tree it was built from (unless the build leaves it out, as a package does, whose
// build folder is gone), the folder it installs its data to (GRAVLEN_DATA overrides all).
std::vector<std::string> gameDataFolders() {
    std::vector<std::string> folders = {"", gv::executableFolder()};
    if (std::strlen(GV_SOURCE_DATA_DIR) > 0) {
        folders.push_back(GV_SOURCE_DATA_DIR);
    }
    folders.push_back(GV_INSTALL_DATA_DIR);
    return folders;
}

void searchGameData() { gv::setDataSearch(gameDataFolders(), MAP_SPRITE_FILE); }

// What the command line asks for.
enum class Request { PLAY, HELP, VERSION, UNKNOWN_OPTION };

// `--terminal` plays in the terminal the game was started from; `--help` and `--version` only
// answer. The first argument that is none of these is refused, and left in `unknown`.
Request readArguments(int argc, char** argv, std::string& unknown) {
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--terminal") == 0) {
            gv::Config::getInstance().overrideDisplay(gv::DISPLAY_TERMINAL);
        } else if (std::strcmp(argv[i], "--help") == 0) {
            return Request::HELP;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            return Request::VERSION;
        } else {
            unknown = argv[i];
            return Request::UNKNOWN_OPTION;
        }
    }
    return Request::PLAY;
}

std::string usage() {
    std::string text =
        "Usage: dungeon [--terminal | --help | --version]\n"
        "A dungeon shooter drawn in text characters: W, A, S and D walk, the mouse aims and\n"
        "its left button fires, E switches weapon, P starts and Q quits.\n"
        "\n"
        "Options:\n"
        "  --terminal  play in this terminal instead of a window\n"
        "  --help      show this help and exit\n"
        "  --version   show the version and exit\n"
        "\n"
        "Environment variables:\n"
        "  GRAVLEN_DATA     the data folder (configuration, font, sprites, sounds)\n"
        "  GRAVLEN_CONFIG   the configuration file, instead of gv-config.txt in the data folder\n"
        "  GRAVLEN_LOG      the log file, instead of the logfile setting (gravlen.log)\n"
        "  GRAVLEN_DISPLAY  window or terminal: where to play\n"
        "\n";
    text += std::string("The data folder is the first of these that holds ") + MAP_SPRITE_FILE + ":\n";
    for (const std::string& folder : gameDataFolders()) {
        text += "  " + (folder.empty() ? std::string("the working directory") : folder) + "\n";
    }
    text += "The log, gravlen.log unless the logfile setting names another, says why the game did\n"
            "not start, or what went wrong. It is written to the working directory when that is\n"
            "the data folder, else to $XDG_STATE_HOME/gravlen (by default ~/.local/state/gravlen).\n"
            "The configuration is read from GRAVLEN_CONFIG, else, when the working directory is\n"
            "not the data folder, from the player's own $XDG_CONFIG_HOME/gravlen/gv-config.txt (by\n"
            "default ~/.config/gravlen/gv-config.txt) if there is one, else from gv-config.txt in\n"
            "the data folder.\n";
    return text;
}

// Answers --help, --version or a wrong option where the player sees it (a windowed program has
// no console of its own). Returns the exit status, or -1 to play.
int answerArguments(int argc, char** argv) {
    std::string unknown;
    switch (readArguments(argc, argv, unknown)) {
    case Request::HELP:
        gv::tellUser(usage(), gv::UserMessage::ANSWER);
        return 0;
    case Request::VERSION:
        gv::tellUser(std::string("dungeon ") + GRAVLEN_VERSION_STRING + " (Gravlen engine)\n",
                     gv::UserMessage::ANSWER);
        return 0;
    case Request::UNKNOWN_OPTION:
        gv::tellUser("dungeon: unknown option '" + unknown + "'\n" + usage(), gv::UserMessage::FAILURE);
        return 2;
    case Request::PLAY:
        break;
    }
    return -1;
}

// Says in one line, where the player sees it, why the game did not start. Called once the display
// is given back, so that a terminal shows it too.
void tellStartUpFailure() {
    std::string line = gv::startUpFailure();
    if (line.empty()) {
        line = "The game did not start; its log file says why.";
    }
    gv::tellUser(line + "\n", gv::UserMessage::FAILURE);
}

} // namespace

int main(int argc, char** argv) {
    const int answered = answerArguments(argc, argv);
    if (answered >= 0) {
        return answered;
    }
    searchGameData();
    gv::GameManager& game = gv::GameManager::getInstance();
    gv::LogManager& log = gv::LogManager::getInstance();
    // Start-up and shut-down lines must reach the file even if a library ends the process on the way.
    log.setFlush(true);
    bool started = false;
    if (game.startUp() != 0) {
        log.writeLog("Error starting game manager!");
    } else if (setUpGame() == 0) {
        started = true;
        log.setFlush(false);
        game.run();
        log.setFlush(true);
    }
    game.shutDown();
    if (!started) {
        tellStartUpFailure();
        return 1;
    }
    return 0;
}
