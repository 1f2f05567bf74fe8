/*
 * Keeps one data-folder search in a static created on first use. setDataSearch replaces it and
 * forgets any folder found; locateDataFolder fills in the folder found. dataFolder, dataPath,
 * statePath and userConfigPath read that result, so they reflect the search only after
 * locateDataFolder has run.
 */
#include "engine/core/dataFolder.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/fileCheck.h"
#include "engine/platform/paths.h"

namespace gv {

namespace {

struct DataSearch {
    std::vector<std::string> folders;
    std::string marker;
    std::string found;
};

DataSearch& search() {
    static DataSearch state;
    return state;
}

// Why `folder` does not hold the marker, or "" when it does.
std::string missingMarker(const std::string& folder) {
    return unreadableFileReason(pathInFolder(folder, search().marker));
}

// The folder "" stands for the working directory, so messages show its real name.
std::string shownName(const std::string& folder) { return folder.empty() ? currentFolder() : folder; }

// The folder, under the user's state and configuration folders, of every game on the engine.
const char* const USER_FOLDER = "gravlen";

// True when a search is set and its data folder is not the working directory.
bool startedOutsideTheData() {
    const DataSearch& state = search();
    // If the working directory was the folder chosen, through "" or its own name, this is false
    // and state files stay where they are named.
    return !state.marker.empty() && !state.found.empty() && state.found != currentFolder();
}

} // namespace

void setDataSearch(std::vector<std::string> folders, std::string marker) {
    search() = DataSearch{std::move(folders), std::move(marker), ""};
}

std::string locateDataFolder() {
    DataSearch& state = search();
    // Cleared first, so after a failed search dataFolder() returns "" and names resolve in the
    // working directory.
    state.found.clear();
    if (state.marker.empty()) {
        return "";
    }
    const char* chosen = std::getenv("GRAVLEN_DATA");
    // When the variable is set, it is the only folder tried; the list is not searched even if the
    // marker is missing there.
    if (chosen != nullptr) {
        const std::string reason = missingMarker(chosen);
        if (reason.empty()) {
            state.found = chosen;
            return "";
        }
        return "locateDataFolder(): Error! GRAVLEN_DATA is '" + std::string(chosen) + "', but '" +
               pathInFolder(chosen, state.marker) + "' " + reason +
               "; set GRAVLEN_DATA to the game's data folder, or unset it.";
    }
    std::string searched;
    for (const std::string& folder : state.folders) {
        if (missingMarker(folder).empty()) {
            state.found = folder;
            return "";
        }
        const std::string shown = "'" + shownName(folder) + "'";
        // Two entries that show the same name, such as "" and the working directory's own path,
        // are listed once.
        if (searched.find(shown) == std::string::npos) {
            searched += (searched.empty() ? "" : ", ") + shown;
        }
    }
    return "locateDataFolder(): Error! No data folder found: '" + state.marker + "' is in none of " +
           searched + "; start the program in its data folder, or set GRAVLEN_DATA to that folder.";
}

std::string dataFolder() { return search().found; }

std::string dataPath(const std::string& name) { return pathInFolder(search().found, name); }

std::string statePath(const std::string& name) {
    return startedOutsideTheData() ? pathInFolder(userStateFolder(USER_FOLDER), name) : name;
}

std::string userConfigPath(const std::string& name) {
    const std::string folder = startedOutsideTheData() ? userConfigFolder(USER_FOLDER) : "";
    // The error_code overload makes a filesystem error count as a missing file instead of
    // throwing.
    std::error_code unknown;
    return !folder.empty() && std::filesystem::exists(pathInFolder(folder, name), unknown)
               ? pathInFolder(folder, name)
               : "";
}

} // namespace gv
