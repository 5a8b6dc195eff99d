// Equilibrium lines (three entries) and planes (two entries) collected from
// the accepted points of one computation pass. Every line and plane must
// contain all occupied cut planes, so what they are depends on CutPlaneCount:
// with one cut plane a line is an edge between two regions and a plane is the
// region of one phase. Lines and planes are identified by their entries.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "core/eq_geometry.h"
#include "core/equilibrium.h"
#include "core/system_model.h"

namespace molvex {

// Whether a chemical member of a combination is recorded with it: in ordinary
// mode the members without AlwaysShow, in always-show mode the member with it.
inline bool MatchesMode(const TPhase& member, CombinationMode mode) {
    return member.AlwaysShow == (mode == CombinationMode::AlwaysShow);
}

// Files the points of one pass into the system's lines and planes. Slots
// identify the entries; a line or plane is found through an index of its
// slots rather than by searching the lists, with the same result (the
// first, and only, match).
class EquilibriumRecorder {
  public:
    explicit EquilibriumRecorder(TMolvexSystem& system);

    void AddEqLine(TEqPoint* point, int a, int b, int c, CombinationMode mode);
    void AddEqPlane(TEqPoint* point, int a, int b, CombinationMode mode);
    void AddLineToPlane(TEqLine* line, int a, int b, CombinationMode mode);

  private:
    template <std::size_t N>
    bool Admits(const int (&slots)[N], CombinationMode mode) const;
    // The plane of (a, b), created and registered with its members when new.
    TEqPlane& PlaneOf(int a, int b, CombinationMode mode);
    std::uint64_t Key(int a, int b, int c) const;

    TMolvexSystem& system_;
    std::unordered_map<std::uint64_t, TEqLine*> lines_;
    std::unordered_map<std::uint64_t, TEqPlane*> planes_;
};

}  // namespace molvex
