#pragma once

#include <array>
#include <cstdint>

namespace gv {

// Smooth pseudo-random values over the plane and over space (gradient noise: a random gradient at
// every whole point, blended smoothly between them) and their fractal sums, for terrain, clouds
// and flicker. Values lie in [-1, 1]; the pattern depends on the seed alone and is the same on
// every run and machine, since it is built from the toolkit's own generator and plain float sums.
class GradientNoise {
public:
    static constexpr float DEFAULT_LACUNARITY = 2.0f;
    static constexpr float DEFAULT_GAIN = 0.5f;

    explicit GradientNoise(std::uint64_t seed);

    // The noise at (x, y) or (x, y, z); 0 at every whole point, one feature about a unit wide. The
    // pattern repeats every 256 units along each axis, at any coordinate a float holds (the ones
    // past 2^24 are whole numbers); a coordinate that is infinite or not a number gives 0.
    float noise(float x, float y) const;
    float noise(float x, float y, float z) const;
    // Fractal Brownian motion: `octaves` layers of noise, each `lacunarity` times finer and `gain`
    // times weaker than the last, divided by the sum of the weights so the result stays in [-1, 1].
    float fbm(float x, float y, int octaves, float lacunarity = DEFAULT_LACUNARITY,
              float gain = DEFAULT_GAIN) const;
    float fbm(float x, float y, float z, int octaves, float lacunarity = DEFAULT_LACUNARITY,
              float gain = DEFAULT_GAIN) const;

private:
    int hash(int x, int y) const { return permutation_[(permutation_[x & 255] + y) & 511]; }
    int hash(int x, int y, int z) const { return permutation_[(hash(x, y) + z) & 511]; }

    // A shuffle of 0-255, twice over, so that sums of two entries need no wrapping.
    std::array<std::uint8_t, 512> permutation_{};
};

} // namespace gv
