// Images of the character-art editor. The first byte chooses the input: the rest as the file's
// bytes, or (so that the fuzzer reaches the layers without having to forge gzip) the rest
// compressed first, as the unpacked image.
#include <cstdint>
#include <string>

#include "engine/resources/ResourceManager.h"
#include "engine/resources/xpImage.h"
#include "fuzz/fuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gvfuzz::startQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string rest = gvfuzz::text(data + 1, size - 1);
    const std::string file = data[0] % 2 == 0 ? rest : gv::gzipBytes(rest);
    gv::ResourceManager& resources = gv::ResourceManager::getInstance();
    resources.startUp();
    const std::string path = gvfuzz::writeScratchFile("image.xp", file);
    if (resources.loadSprite(path, "fuzzed") == 0) {
        // A loaded image is one frame that holds a character and colours for every cell.
        const gv::Frame frame = resources.getSprite("fuzzed")->getFrame(0);
        const std::size_t cells = static_cast<std::size_t>(frame.getWidth()) * frame.getHeight();
        if (frame.getCells().size() != cells || frame.getColors().size() != cells) {
            __builtin_trap();
        }
    }
    // Unloads it again, so that the table never fills.
    resources.shutDown();
    return 0;
}
