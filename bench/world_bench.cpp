// What the world costs per frame with many moving objects, HARD (colliding with one another) and
// SPECTRAL (passing through), in the game's 256 by 96 world and in a world that grows with their
// number at the density of 1,000 movers in 256 by 96; and what deleting 10,000 objects at
// shut-down costs. Prints the growth exponents of each family at the end.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "bench/GrowthReporter.h"
#include "engine/core/Event.h"
#include "engine/core/EventCollision.h"
#include "engine/core/EventOut.h"
#include "engine/world/Box.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

namespace {

constexpr float WIDTH = 256;
constexpr float HEIGHT = 96;
constexpr int DENSITY_MOVERS = 1000;
constexpr int SHUTDOWN_OBJECTS = 10000;
constexpr int FRAMES = 100;
enum Layout { FIXED_SIZE, CONSTANT_DENSITY };

// Collision events delivered, for the counters.
long collisionEvents = 0;

// Turns back when it runs into a HARD object or leaves the world.
class Mover : public gv::Object {
public:
    int eventHandler(const gv::Event* event) override {
        const auto* collision = dynamic_cast<const gv::EventCollision*>(event);
        collisionEvents += collision != nullptr;
        if ((collision && collision->getObject1() == this) || dynamic_cast<const gv::EventOut*>(event)) {
            setDirection(gv::Vector(-getDirection().getX(), -getDirection().getY()));
            return 1;
        }
        return 0;
    }
};

// A fresh world of `width` by `height` with `count` movers at random places, going in random
// directions at 0.25 to 1 cell per frame.
void fillWorld(int count, gv::Solidness solidness, float width, float height) {
    gv::WorldManager& world = gv::WorldManager::getInstance();
    world.shutDown();
    world.startUp();
    world.setBoundary(gv::Box(gv::Vector(0, 0), width, height));
    world.setView(gv::Box(gv::Vector(0, 0), 80, 24));
    std::mt19937 dice(7);
    const auto uniform = [&dice](float low, float high) {
        return low + (high - low) * static_cast<float>(dice() % 100000) / 100000.0f;
    };
    for (int i = 0; i < count; i++) {
        auto* mover = new Mover;
        mover->setSolidness(solidness);
        mover->setPosition(gv::Vector(uniform(0, width - 1), uniform(0, height - 1)));
        const float angle = uniform(0, 6.2831853f);
        gv::Vector velocity(std::cos(angle), std::sin(angle));
        velocity.scale(uniform(0.25f, 1.0f));
        mover->setVelocity(velocity);
    }
}

// One world update (one frame's moves and collisions) with n movers.
void BM_WorldUpdate(benchmark::State& state) {
    const auto solidness = static_cast<gv::Solidness>(state.range(0));
    const auto layout = static_cast<Layout>(state.range(1));
    const int count = static_cast<int>(state.range(2));
    const float scale =
        layout == CONSTANT_DENSITY ? std::sqrt(static_cast<float>(count) / DENSITY_MOVERS) : 1;
    fillWorld(count, solidness, WIDTH * scale, HEIGHT * scale);
    gv::WorldManager& world = gv::WorldManager::getInstance();
    collisionEvents = 0;
    for (auto _ : state) {
        world.update();
    }
    state.counters["collisions_per_mover"] =
        static_cast<double>(collisionEvents) / static_cast<double>(state.iterations()) / count;
    world.shutDown();
    state.SetLabel((solidness == gv::HARD ? "HARD, " : "SPECTRAL, ") +
                   std::string(layout == FIXED_SIZE ? "256 x 96" : "constant density"));
}

void worldSizes(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"solidness", "dense", "n"});
    for (const int solidness : {gv::HARD, gv::SPECTRAL}) {
        for (const int layout : {FIXED_SIZE, CONSTANT_DENSITY}) {
            for (const int count : {1000, 3000, 10000}) {
                bench->Args({solidness, layout, count});
            }
        }
    }
}
// Every size runs the same frames of its simulation: movers bunch up over time, so that a run of
// more frames would do more collision work per mover.
BENCHMARK(BM_WorldUpdate)->Apply(worldSizes)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

// Deleting every object when the world shuts down.
void BM_WorldShutDown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    gv::WorldManager& world = gv::WorldManager::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        fillWorld(count, gv::HARD, WIDTH, HEIGHT);
        state.ResumeTiming();
        world.shutDown();
    }
}
BENCHMARK(BM_WorldShutDown)
    ->ArgName("n")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(SHUTDOWN_OBJECTS)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
