/*
 * Measures how far two images differ. For equal sizes it walks both RGBA pixel buffers, counting
 * the pixels with any changed channel and keeping the largest channel gap. Unequal sizes report
 * 256, above any real channel gap, together with the larger pixel count.
 */
#include "tests/support/ImageDifference.h"

#include <algorithm>
#include <cstdlib>

ImageDifference compareImages(const sf::Image& a, const sf::Image& b) {
    ImageDifference difference;
    if (a.getSize() != b.getSize()) {
        difference.maxChannelDifference = 256;
        difference.differingPixels =
            static_cast<int>(std::max(a.getSize().x * a.getSize().y, b.getSize().x * b.getSize().y));
        return difference;
    }
    const sf::Uint8* first = a.getPixelsPtr();
    const sf::Uint8* second = b.getPixelsPtr();
    const std::size_t pixels = static_cast<std::size_t>(a.getSize().x) * a.getSize().y;
    for (std::size_t p = 0; p < pixels; p++) {
        int largest = 0;
        for (std::size_t channel = 0; channel < 4; channel++) {
            // The bytes promote to int, so a difference can go negative before abs.
            largest = std::max(largest, std::abs(first[p * 4 + channel] - second[p * 4 + channel]));
        }
        if (largest > 0) {
            difference.differingPixels++;
            difference.maxChannelDifference = std::max(difference.maxChannelDifference, largest);
        }
    }
    return difference;
}
