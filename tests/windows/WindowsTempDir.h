/*
 * Gives a test its own folder under the system's temporary folder, named with a random number, and
 * removes it with all its contents when the object is destroyed. Copying is deleted, so only one
 * object ever removes a given folder. Files are named and written relative to it.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace gvtest {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class WindowsTempDir {
public:
    WindowsTempDir() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("gravlen-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~WindowsTempDir() {
        std::error_code ignored;
        // Errors are caught in the error code, so the destructor never throws.
        std::filesystem::remove_all(path_, ignored);
    }
    WindowsTempDir(const WindowsTempDir&) = delete;
    WindowsTempDir& operator=(const WindowsTempDir&) = delete;

    std::string path() const { return path_.string(); }
    std::string path(const std::string& name) const { return (path_ / name).string(); }
    std::string write(const std::string& name, const std::string& contents) const {
        std::ofstream(path_ / name, std::ios::binary) << contents;
        return path(name);
    }

private:
    std::filesystem::path path_;
};

} // namespace gvtest
