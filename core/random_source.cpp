/*
 * Holds one process-wide optional seed; ClockSeed returns it when set, otherwise the steady
 * clock's milliseconds cut to 32 bits, so unseeded runs draw different seeds.
 */
#include "core/random_source.h"

#include <chrono>

namespace molvex {

namespace {
std::optional<std::uint32_t> g_fixedSeed;
}

void SetFixedRandomSeed(std::optional<std::uint32_t> seed) { g_fixedSeed = seed; }

std::optional<std::uint32_t> FixedRandomSeed() { return g_fixedSeed; }

std::uint32_t ClockSeed() {
    if (g_fixedSeed) return *g_fixedSeed;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace molvex
