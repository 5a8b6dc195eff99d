// The equilibrium point table: one row per equilibrium point of the last
// computation (points on the W limit planes, far outside the drawn range, left
// out) with its coordinates on the used display slots, the names of the phases
// and limit planes that meet there, and optionally the log activity of every
// selected phase at the point. The list window shows it; the command line and
// the window's Save write it as comma- or tab-separated text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace molvex {

class SystemModel;
struct EquilibriumPoint;

// Whether a point lies on a limit plane of the projection axis, which the
// drawing keeps far out: such points are no part of the list.
bool LiesOnWLimit(const SystemModel& system, const EquilibriumPoint& point);

struct EqPointTable {
    // Column titles; the window adds a row-number column in front of them.
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Rows;
    // Some log activity has no value (at 0 K): its cells read "NAN".
    bool HasUndefinedLogA = false;
};

struct EqPointTableOptions {
    int SignificantDigits = 5;
    char DecimalSeparator = '.';
    bool LogAOfAllPhases = false;
};

EqPointTable BuildEqPointTable(const SystemModel& system, const EqPointTableOptions& options);

// A cell as it goes into separated text: a cell holding the separator, a
// double quote or a line break is put in double quotes with its quotes
// doubled (as CSV does it), so that a phase name with a comma keeps its
// column; every other cell stays as it is.
std::string QuoteCell(std::string_view cell, char separator);

// The header and every row, cells joined by `separator`, each line ended by `line_end`.
std::string EqPointTableText(const EqPointTable& table, char separator, std::string_view line_end);

}  // namespace molvex
