#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>
#include <sys/stat.h>

namespace gvtest {

// A directory in /tmp that is removed, with everything in it, when the test ends.
class TempDir {
public:
    TempDir() {
        char name[] = "/tmp/gravlen-dir-XXXXXX";
        if (mkdtemp(name) != nullptr) {
            path_ = name;
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string path(const std::string& name) const { return path_ + "/" + name; }

    // Writes `contents` to `name` (folders on the way are made), replacing what was there.
    std::string write(const std::string& name, const std::string& contents) const {
        const std::string file = path(name);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::filesystem::remove(file);
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }
    std::string makeFolder(const std::string& name) const {
        std::filesystem::create_directories(path(name));
        return path(name);
    }
    std::string makeFifo(const std::string& name) const {
        mkfifo(path(name).c_str(), 0600);
        return path(name);
    }

private:
    std::string path_;
};

// A copy of the folder `source` made of symbolic links to its files, so that a test can remove or
// replace single files of the game's data cheaply.
class LinkedCopy : public TempDir {
public:
    explicit LinkedCopy(const std::string& source) {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
            const fs::path relative = fs::relative(entry.path(), source);
            if (entry.is_directory()) {
                fs::create_directories(path(relative.string()));
            } else {
                fs::create_symlink(fs::absolute(entry.path()), path(relative.string()));
            }
        }
    }
    void remove(const std::string& name) const { std::filesystem::remove(path(name)); }
};

} // namespace gvtest
