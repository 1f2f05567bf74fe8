#include "engine/toolkit/GradientNoise.h"

#include <algorithm>
#include <cmath>

#include "engine/toolkit/Random.h"

namespace gv {

namespace {

// Scales that make the results fill [-1, 1]: in 2-D the raw sum reaches at most the square root of
// 1/2 (all four gradients pointing at a cell's centre); in 3-D it already comes within a
// thousandth of 1 (measured over twenty million samples). The clamp keeps rounding inside.
constexpr float SCALE_2D = 1.41421356f;
constexpr float SCALE_3D = 1.0f;

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float lerp(float a, float b, float t) { return a + t * (b - a); }
float clampUnit(float value) { return std::min(1.0f, std::max(-1.0f, value)); }

// Eight unit directions, picked by the hash; tables rather than a switch, since the hash jumps
// about from one cell to the next and a branch on it would be mispredicted half the time.
constexpr float D = 0.70710678f;
constexpr float GRADIENT2_X[8] = {1, -1, 0, 0, D, D, -D, -D};
constexpr float GRADIENT2_Y[8] = {0, 0, 1, -1, D, -D, D, -D};

float gradient2(int hash, float x, float y) { return GRADIENT2_X[hash & 7] * x + GRADIENT2_Y[hash & 7] * y; }

// The twelve directions to the edges' midpoints of a cube, four of them twice to make sixteen.
constexpr float GRADIENT3_X[16] = {1, -1, 1, -1, 1, -1, 1, -1, 0, 0, 0, 0, 1, 0, -1, 0};
constexpr float GRADIENT3_Y[16] = {1, 1, -1, -1, 0, 0, 0, 0, 1, -1, 1, -1, 1, -1, 1, -1};
constexpr float GRADIENT3_Z[16] = {0, 0, 0, 0, 1, 1, -1, -1, 1, 1, -1, -1, 0, 1, 0, -1};

float gradient3(int hash, float x, float y, float z) {
    const int h = hash & 15;
    return GRADIENT3_X[h] * x + GRADIENT3_Y[h] * y + GRADIENT3_Z[h] * z;
}

// The pattern repeats every PERIOD units along each axis, as its hash tables do.
constexpr float PERIOD = 256.0f;

// Where a coordinate falls: the whole number below it, taken modulo the period, and how far past
// that it lies. Computed in floats, which is exact, since the whole number of a coordinate past
// the range of int would not fit one; those coordinates are whole numbers (a float that large has
// no fraction) and so lie on the pattern's grid.
struct LatticePoint {
    int cell;
    float fraction;
};

LatticePoint latticePoint(float value) {
    const float whole = std::floor(value);
    float cell = std::fmod(whole, PERIOD);
    if (cell < 0.0f) {
        cell += PERIOD;
    }
    return LatticePoint{static_cast<int>(cell), value - whole};
}

bool finite(float x, float y, float z = 0.0f) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

} // namespace

GradientNoise::GradientNoise(std::uint64_t seed) {
    Random random(seed);
    for (int i = 0; i < 256; i++) {
        permutation_[i] = static_cast<std::uint8_t>(i);
    }
    for (int i = 255; i > 0; i--) {
        std::swap(permutation_[i], permutation_[random.below(static_cast<std::uint32_t>(i + 1))]);
    }
    std::copy(permutation_.begin(), permutation_.begin() + 256, permutation_.begin() + 256);
}

float GradientNoise::noise(float x, float y) const {
    if (!finite(x, y)) {
        return 0.0f;
    }
    const auto [ix, fx] = latticePoint(x);
    const auto [iy, fy] = latticePoint(y);
    const float u = fade(fx);
    const float v = fade(fy);
    const float top = lerp(gradient2(hash(ix, iy), fx, fy), gradient2(hash(ix + 1, iy), fx - 1, fy), u);
    const float bottom =
        lerp(gradient2(hash(ix, iy + 1), fx, fy - 1), gradient2(hash(ix + 1, iy + 1), fx - 1, fy - 1), u);
    return clampUnit(lerp(top, bottom, v) * SCALE_2D);
}

float GradientNoise::noise(float x, float y, float z) const {
    if (!finite(x, y, z)) {
        return 0.0f;
    }
    // Copied out of the lattice points, since the lambda below may not capture structured bindings.
    const LatticePoint px = latticePoint(x), py = latticePoint(y), pz = latticePoint(z);
    const int ix = px.cell, iy = py.cell, iz = pz.cell;
    const float fx = px.fraction, fy = py.fraction, fz = pz.fraction;
    const float u = fade(fx);
    const float v = fade(fy);
    const float w = fade(fz);
    const auto corner = [&](int dx, int dy, int dz) {
        return gradient3(hash(ix + dx, iy + dy, iz + dz), fx - static_cast<float>(dx),
                         fy - static_cast<float>(dy), fz - static_cast<float>(dz));
    };
    const float near =
        lerp(lerp(corner(0, 0, 0), corner(1, 0, 0), u), lerp(corner(0, 1, 0), corner(1, 1, 0), u), v);
    const float far =
        lerp(lerp(corner(0, 0, 1), corner(1, 0, 1), u), lerp(corner(0, 1, 1), corner(1, 1, 1), u), v);
    return clampUnit(lerp(near, far, w) * SCALE_3D);
}

float GradientNoise::fbm(float x, float y, int octaves, float lacunarity, float gain) const {
    float sum = 0.0f;
    float weight = 1.0f;
    float weights = 0.0f;
    for (int i = 0; i < octaves; i++) {
        sum += weight * noise(x, y);
        weights += weight;
        weight *= gain;
        x *= lacunarity;
        y *= lacunarity;
    }
    return weights > 0.0f ? clampUnit(sum / weights) : 0.0f;
}

float GradientNoise::fbm(float x, float y, float z, int octaves, float lacunarity, float gain) const {
    float sum = 0.0f;
    float weight = 1.0f;
    float weights = 0.0f;
    for (int i = 0; i < octaves; i++) {
        sum += weight * noise(x, y, z);
        weights += weight;
        weight *= gain;
        x *= lacunarity;
        y *= lacunarity;
        z *= lacunarity;
    }
    return weights > 0.0f ? clampUnit(sum / weights) : 0.0f;
}

} // namespace gv
