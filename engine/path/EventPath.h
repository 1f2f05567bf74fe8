#pragma once

#include "engine/core/Event.h"
#include "engine/path/Path.h"

namespace gv {

const std::string PATH_EVENT = "gv-path";

// Handed by the path manager straight to the object whose search ended.
class EventPath : public Event {
public:
    // Results a search reports.
    static constexpr int NO_PATH = 0;
    static constexpr int FOUND = 2;

    EventPath();

    // Set by the sender; NO_PATH until then.
    void setResult(int result) { result_ = result; }
    int getResult() const { return result_; }
    void setPath(Path path) { path_ = path; }
    Path getPath() const { return path_; }

private:
    int result_;
    Path path_;
};

} // namespace gv
