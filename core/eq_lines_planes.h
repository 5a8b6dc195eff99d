// Equilibrium lines (three entries) and planes (two entries) collected from
// the accepted points of one computation pass. Every line and plane must
// contain all occupied cut planes, so what they are depends on CutPlaneCount:
// with one cut plane a line is an edge between two regions and a plane is the
// region of one phase. Lines and planes are identified by their entries.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/eq_geometry.h"
#include "core/equilibrium.h"
#include "core/system_model.h"

namespace molvex {

// Whether a chemical member of a combination is recorded with it: in ordinary
// mode the members without AlwaysShow, in always-show mode the member with it.
inline bool MatchesMode(const Phase& member, CombinationMode mode) {
    return member.AlwaysShow() == (mode == CombinationMode::AlwaysShow);
}

// The lines or planes of one pass by their key: open addressing in one array,
// so that finding or adding one is a few probes and no allocation.
template <typename T>
class KeyIndex {
public:
    // Makes room for `count` entries, so that adding them never rehashes.
    void Reserve(std::size_t count) {
        std::size_t cells = 16;
        while (cells < 2 * count) cells *= 2;
        if (cells > cells_.size()) Rehash(cells);
    }

    // The entry of `key`, null when `is_new` (it has just been added).
    T*& Find(std::uint64_t key, bool& is_new) {
        if (2 * (count_ + 1) > cells_.size()) Rehash(std::max<std::size_t>(16, 2 * cells_.size()));
        std::size_t cell = Home(key);
        while (cells_[cell].first != kFree && cells_[cell].first != key) {
            cell = (cell + 1) & (cells_.size() - 1);
        }
        is_new = cells_[cell].first == kFree;
        if (is_new) {
            cells_[cell] = {key, nullptr};
            ++count_;
        }
        return cells_[cell].second;
    }

private:
    static constexpr std::uint64_t kFree = std::numeric_limits<std::uint64_t>::max();

    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void Rehash(std::size_t cells) {
        std::vector<std::pair<std::uint64_t, T*>> old(cells, {kFree, nullptr});
        old.swap(cells_);
        shift_ = 64;
        for (std::size_t c = cells; c > 1; c /= 2) --shift_;
        for (const auto& [key, value] : old) {
            if (key == kFree) continue;
            std::size_t cell = Home(key);
            while (cells_[cell].first != kFree) cell = (cell + 1) & (cells_.size() - 1);
            cells_[cell] = {key, value};
        }
    }

    std::vector<std::pair<std::uint64_t, T*>> cells_;  // size a power of two, at most half full
    std::size_t count_ = 0;
    int shift_ = 64;
};

// Files the points of one pass into the system's lines and planes. Slots
// identify the entries; a line or plane is found through an index of its
// slots rather than by searching the lists, with the same result (the
// first, and only, match).
class EquilibriumRecorder {
public:
    // Room is made for the lines and planes that `point_count` points usually
    // give, so that the lists and indexes rarely grow while recording.
    EquilibriumRecorder(SystemModel& system, std::size_t point_count);

    void AddEqLine(EquilibriumPoint* point, int a, int b, int c, CombinationMode mode);
    void AddEqPlane(EquilibriumPoint* point, int a, int b, CombinationMode mode);
    void AddLineToPlane(EquilibriumLine* line, int a, int b, CombinationMode mode);

private:
    template <std::size_t N>
    bool Admits(const int (&slots)[N], CombinationMode mode) const;
    // The plane of (a, b), created and registered with its members when new.
    EquilibriumPlane& PlaneOf(int a, int b, CombinationMode mode);
    std::uint64_t Key(int a, int b, int c) const;

    SystemModel& system_;
    KeyIndex<EquilibriumLine> lines_;
    KeyIndex<EquilibriumPlane> planes_;
};

}  // namespace molvex
