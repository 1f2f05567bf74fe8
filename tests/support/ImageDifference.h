#pragma once

#include <SFML/Graphics/Image.hpp>

// Largest difference of any colour channel between two images, and how many pixels differ at
// all; pictures of different sizes differ everywhere.
struct ImageDifference {
    int maxChannelDifference = 0;
    int differingPixels = 0;
};

ImageDifference compareImages(const sf::Image& a, const sf::Image& b);
