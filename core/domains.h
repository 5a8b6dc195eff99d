// The diagram as data for scripts: the region of each phase as the set of its
// vertices (the equilibrium points it takes part in, points on the limit
// planes included), and the equilibrium points themselves, as CSV or JSON
// with the axes, their units, the temperature and the parameters.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace molvex {

class SystemModel;

struct PhaseDomain {
    std::string Name;
    double LogA = 0;
    // Each vertex on the used display slots, in display-axis units.
    std::vector<std::vector<double>> Vertices;
};

// Bounds the projection axis (W) by its own limits, where the drawing keeps
// its limit planes far out, so that the regions of a four-axis diagram are
// closed within the box of all four axes. Call after the set-up, before the
// computation.
void BoundProjectionAxis(SystemModel& system);

// The phases of the computed diagram that have a region, in the order of the
// calculation list, each with its vertices.
std::vector<PhaseDomain> PhaseDomains(const SystemModel& system);

// One line per vertex: the phase, then its coordinates ("Phase,mu(Li),mu(O)"
// as the header), numbers that read back as the same doubles.
std::string DomainsCsv(const SystemModel& system, const std::vector<PhaseDomain>& domains);

// {"axes": [...], "temperature": ..., "parameters": [...], "phases": [{"name",
// "log_a", "vertices": [[x, y, ...], ...]}, ...]}
std::string DomainsJson(const SystemModel& system, const std::vector<PhaseDomain>& domains);

// The equilibrium points the point list shows, as JSON: the axes and
// conditions as above, then "points": [{"coordinates": [...], "phases":
// [...]}, ...], with "log_a" (the log activity of every selected phase at
// the point, by name) when `log_a_of_all_phases`.
std::string PointsJson(const SystemModel& system, bool log_a_of_all_phases);

}  // namespace molvex
