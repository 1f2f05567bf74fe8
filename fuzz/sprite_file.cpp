// The sprite loader, fed whole sprite files.
#include <cstdint>

#include "engine/resources/ResourceManager.h"
#include "fuzz/fuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gvfuzz::startQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gv::ResourceManager& resources = gv::ResourceManager::getInstance();
    resources.startUp();
    const std::string path = gvfuzz::writeScratchFile("sprite.txt", gvfuzz::text(data, size));
    if (resources.loadSprite(path, "fuzzed") == 0) {
        // A loaded sprite must hold what its header promised.
        const gv::Sprite* sprite = resources.getSprite("fuzzed");
        for (int i = 0; i < sprite->getFrameCount(); i++) {
            const gv::Frame frame = sprite->getFrame(i);
            if (frame.getCells().size() != static_cast<std::size_t>(frame.getWidth()) * frame.getHeight()) {
                __builtin_trap();
            }
        }
    }
    // Unloads it again, so that the table never fills.
    resources.shutDown();
    return 0;
}
