// Seeds for the random shifts that keep exact ties between phase planes away.
// Normally the clock seeds them, so two runs draw different shifts; tests and
// the command line can fix the seed to make every run the same.
#pragma once

#include <cstdint>
#include <optional>

namespace molvex {

void SetFixedRandomSeed(std::optional<std::uint32_t> seed);
std::optional<std::uint32_t> FixedRandomSeed();

// The fixed seed when one is set, otherwise the millisecond clock.
std::uint32_t ClockSeed();

}  // namespace molvex
