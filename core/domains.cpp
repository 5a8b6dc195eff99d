/*
 * Turns a computed diagram into data for scripts: each phase's region as a list of vertices, or
 * each equilibrium point with the phases that meet there, written as CSV or JSON. Every coordinate
 * passes through Coordinates, which keeps only the display slots in use, in X, Y, Z, W order, and
 * writes the reciprocal for an axis that shows its inverse. This keeps the CSV columns, the JSON
 * "axes" list and each vertex in line. Both JSON outputs open with ConditionsJson, which ends in a
 * comma so the caller adds its own key and closes the object. BoundProjectionAxis changes the
 * model and belongs before the computation; the other functions only read it.
 */
#include "core/domains.h"

#include "core/drawing_conditions.h"
#include "core/eq_point_table.h"
#include "core/json_reader.h"
#include "core/system_model.h"

namespace molvex {

namespace {

// The same margin the axis settings give the limit planes.
constexpr double kLimitMargin = 1e-12;

// The display slots in use, in slot order. Every header, column and coordinate list below follows
// this order.
std::vector<int> UsedSlots(const SystemModel& system) {
    std::vector<int> slots;
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        if (system.IsDisplaySlotUsed(slot)) slots.push_back(slot);
    }
    return slots;
}

// Indexes the four potentials by slot number, so it relies on kSlotX to kSlotW being 0 to 3. An
// axis that shows its inverse gets 1/mu: a stored 500 is written as 0.002.
std::vector<double> Coordinates(const SystemModel& system, const EquilibriumPoint& point) {
    const std::array<double, 4> mu{point.X, point.Y, point.Z, point.W};
    std::vector<double> values;
    for (int slot : UsedSlots(system)) {
        values.push_back(system.DisplayAxis(slot).ShowsInverse() ? 1 / mu[slot] : mu[slot]);
    }
    return values;
}

// Drops the brackets that UnitText puts around a unit, so "[kJ/mol]" becomes "kJ/mol". The empty
// text of the log activities is returned as is, because substr needs at least the two brackets.
std::string UnitName(AxisType type) {
    const std::string unit = UnitText(type);
    return unit.empty() ? "" : unit.substr(1, unit.size() - 2);
}

// Indexed by the AxisType value, so the names must stay in the enum's order and be kAxisTypeCount
// long.
const char* TypeName(AxisType type) {
    static const char* const names[kAxisTypeCount] = {"kJ", "logA", "p", "E", "eV", "T", "1/T"};
    return names[static_cast<int>(type)];
}

std::string AxisJson(const Axis& axis) {
    return "{\"label\": " + json::Quoted(axis.DisplayLabel()) +
           ", \"type\": " + json::Quoted(TypeName(axis.Type())) +
           ", \"unit\": " + json::Quoted(UnitName(axis.Type())) +
           ", \"lower\": " + json::NumberText(axis.LowerLimit()) +
           ", \"upper\": " + json::NumberText(axis.UpperLimit()) +
           ", \"inverse\": " + (axis.ShowsInverse() ? "true" : "false") + "}";
}

// The axes, the temperature and the parameters: what every JSON output of
// the diagram starts with.
std::string ConditionsJson(const SystemModel& system) {
    std::string text = "  \"axes\": [";
    const std::vector<int> slots = UsedSlots(system);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        text += (i > 0 ? ",\n    " : "\n    ") + AxisJson(system.DisplayAxis(slots[i]));
    }
    text += "\n  ],\n  \"temperature\": " + json::NumberText(system.Temperature()) +
            ",\n  \"parameters\": [";
    const AxisList& parameters = system.ParameterAxes();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Axis& axis = *parameters[i];
        // Parameters are written with Label, where the axes use DisplayLabel, and with their
        // current value instead of limits.
        text += std::string(i > 0 ? ",\n    " : "\n    ") +
                "{\"label\": " + json::Quoted(axis.Label()) +
                ", \"unit\": " + json::Quoted(UnitName(axis.Type())) +
                ", \"value\": " + json::NumberText(axis.Value()) + "}";
    }
    // An empty list closes as "[]" on the same line. Either way the text ends with a comma and a
    // newline, ready for the caller's next key.
    return text + (parameters.empty() ? "],\n" : "\n  ],\n");
}

std::string NumberArray(const std::vector<double>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i > 0 ? ", " : "") + json::NumberText(values[i]);
    }
    return text + "]";
}

}  // namespace

// Does nothing without a projection axis, or before the calculation list holds its auxiliary
// slots. Example: with W limits -5 and 0, the lower limit plane's constant term becomes 5 + 1e-12
// and the upper one's becomes 1e-12.
void BoundProjectionAxis(SystemModel& system) {
    if (!system.IsDisplaySlotUsed(kSlotW) || system.CalcListSize() < kAuxiliarySlots) return;
    const Axis& w = system.DisplayAxis(kSlotW);
    system.CalcListAt(LowerLimitSlot(kSlotW)).SetConstTerm(kLimitMargin - w.LowerLimit());
    system.CalcListAt(UpperLimitSlot(kSlotW)).SetConstTerm(kLimitMargin + w.UpperLimit());
}

std::vector<PhaseDomain> PhaseDomains(const SystemModel& system) {
    std::vector<PhaseDomain> domains;
    // Phases without points have no region and are left out. The remaining phases keep the order
    // of DiagramPhases, and their vertices keep the order of Points.
    for (const Phase* phase : system.DiagramPhases()) {
        if (phase->Points().empty()) continue;
        PhaseDomain domain{phase->Name(), phase->LogA(), {}};
        for (const EquilibriumPoint* point : phase->Points()) {
            domain.Vertices.push_back(Coordinates(system, *point));
        }
        domains.push_back(std::move(domain));
    }
    return domains;
}

// Each vertex gets a row of its own, so a phase with five vertices repeats its name on five rows.
// Names and labels go through QuoteCell with the comma as separator.
std::string DomainsCsv(const SystemModel& system, const std::vector<PhaseDomain>& domains) {
    std::string text = "Phase";
    for (int slot : UsedSlots(system)) {
        text += "," + QuoteCell(system.DisplayAxis(slot).DisplayLabel(), ',');
    }
    text += "\n";
    for (const PhaseDomain& domain : domains) {
        for (const std::vector<double>& vertex : domain.Vertices) {
            text += QuoteCell(domain.Name, ',');
            for (double value : vertex) text += "," + json::NumberText(value);
            text += "\n";
        }
    }
    return text;
}

std::string DomainsJson(const SystemModel& system, const std::vector<PhaseDomain>& domains) {
    // Commas go only between items, so zero domains still give valid JSON with "phases": [].
    std::string text = "{\n" + ConditionsJson(system) + "  \"phases\": [";
    for (std::size_t i = 0; i < domains.size(); ++i) {
        const PhaseDomain& domain = domains[i];
        text += std::string(i > 0 ? "," : "") + "\n    {\"name\": " + json::Quoted(domain.Name) +
                ", \"log_a\": " + json::NumberText(domain.LogA) + ", \"vertices\": [";
        for (std::size_t k = 0; k < domain.Vertices.size(); ++k) {
            text += (k > 0 ? ",\n      " : "\n      ") + NumberArray(domain.Vertices[k]);
        }
        text += "]}";
    }
    return text + (domains.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

std::string PointsJson(const SystemModel& system, bool log_a_of_all_phases) {
    std::string text = "{\n" + ConditionsJson(system) + "  \"points\": [";
    bool first = true;
    for (const auto& point : system.Points()) {
        // Points that LiesOnWLimit reports are skipped before `first` changes, so the comma logic
        // still holds. Fixed planes and user cut planes among a point's entries are not listed as
        // phases.
        if (LiesOnWLimit(system, *point)) continue;
        text += std::string(first ? "" : ",") +
                "\n    {\"coordinates\": " + NumberArray(Coordinates(system, *point)) +
                ", \"phases\": [";
        first = false;
        bool first_name = true;
        for (const Phase* entry : point->Entries) {
            if (entry->Kind() == EntryKind::FixedPlane ||
                entry->Kind() == EntryKind::UserCutPlane) {
                continue;
            }
            text += (first_name ? "" : ", ") + json::Quoted(entry->Name());
            first_name = false;
        }
        text += "]";
        if (log_a_of_all_phases) {
            // log_a uses the stored potentials, not the reciprocals that Coordinates writes. It
            // covers every diagram phase, whether or not that phase meets at the point.
            const std::array<double, 4> mu{point->X, point->Y, point->Z, point->W};
            text += ", \"log_a\": {";
            const PhaseView phases = system.DiagramPhases();
            for (std::size_t i = 0; i < phases.size(); ++i) {
                text += (i > 0 ? ", " : "") + json::Quoted(phases[i]->Name()) + ": " +
                        json::NumberText(phases[i]->LogAAtPoint(mu));
            }
            text += "}";
        }
        text += "}";
    }
    return text + (first ? "]\n}\n" : "\n  ]\n}\n");
}

}  // namespace molvex
