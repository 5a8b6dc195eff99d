// What a change of the model touched, as the model's setters record it: the
// views that show the model read it to refresh what concerns them. The kinds
// are finer than the computation's stages, which cannot tell a phase's new
// energy from a new temperature (both make the same stage stale) and know
// nothing of names, labels, colours or the drawing style.
#pragma once

#include <cstdint>

namespace molvex {

enum class Change : std::uint16_t {
    Data = 1 << 0,  // the chemical data: axes, phases, the table's temperatures
    SetUp =
        1 << 1,  // the axis page's choices: temperature axis, display and parameter axes, phases
    Temperature = 1 << 2,  // the temperature, on which every phase's dG depends
    Parameters = 1 << 3,   // a parameter axis: its value, range, type or label
    DisplayAxes = 1 << 4,  // a display axis: its type, limits or label
    CutPlanes = 1 << 5,    // a cut plane added, removed or moved, or its trackbar's range
    Phases = 1 << 6,       // a phase's energies, activity, name or drawing attributes
    View = 1 << 7,         // angles, zoom, canvas and margins
    Style = 1 << 8,        // fonts, colours, frame, ticks, caption and grid
    Undrawn = 1 << 9,      // what only the tabs show: a trackbar's range, a parameter's label
};

class ChangeSet {
public:
    constexpr ChangeSet() = default;
    constexpr ChangeSet(Change change) : bits_(static_cast<std::uint16_t>(change)) {}

    constexpr void Add(Change change) { bits_ |= static_cast<std::uint16_t>(change); }
    constexpr bool Has(Change change) const {
        return (bits_ & static_cast<std::uint16_t>(change)) != 0;
    }
    constexpr bool Empty() const { return bits_ == 0; }
    // Whether a picture of the diagram may look different.
    constexpr bool ConcernsPicture() const {
        return (bits_ & ~static_cast<std::uint16_t>(Change::Undrawn)) != 0;
    }
    friend constexpr bool operator==(ChangeSet, ChangeSet) = default;

private:
    std::uint16_t bits_ = 0;
};

}  // namespace molvex
