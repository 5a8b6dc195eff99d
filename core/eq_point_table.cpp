/*
 * Turns the points of the last computation into a table of text cells and then into separated
 * text. BuildEqPointTable picks the used display slots once, and the header and every row then
 * follow that same slot order. Points on a W limit plane are left out. The log a flag is collected
 * across all rows. EqPointTableText writes the header and rows through QuoteCell, so the table can
 * be built once and written with any separator.
 */
#include "core/eq_point_table.h"

#include <algorithm>
#include <cmath>

#include "core/equilibrium.h"
#include "core/number_text.h"
#include "core/system_model.h"

namespace molvex {

namespace {

// Ascending from kSlotX to kSlotW. PointRow uses these values directly as indexes into its four
// coordinates, so they give both the column order and the coordinate read.
std::vector<int> UsedSlots(const SystemModel& system) {
    std::vector<int> slots;
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        if (system.IsDisplaySlotUsed(slot)) slots.push_back(slot);
    }
    return slots;
}

std::vector<std::string> HeaderRow(const SystemModel& system, const std::vector<int>& slots,
                                   const EqPointTableOptions& options) {
    std::vector<std::string> header;
    for (int slot : slots) header.push_back(system.DisplayAxis(slot).DisplayLabel());
    // A cut plane takes one of the four entries at every point but is never named in a row. With
    // one cut plane there are three phase columns, matching the three names PointRow writes.
    const int phase_columns = 4 - system.CutPlaneCount();
    for (int k = 1; k <= phase_columns; ++k) header.push_back("Phase " + std::to_string(k));
    if (options.LogAOfAllPhases) {
        for (const Phase* phase : system.DiagramPhases())
            header.push_back("log a(" + phase->Name() + ")");
    }
    return header;
}

// A computed point lies on a plane up to the rounding of the solve: a
// coordinate on a limit at 0 comes out as 3E-12, a log a of 0 as 5E-13.
// What is that close to 0, measured against the size of the quantity, is
// shown as 0.
constexpr double kRoundingNoise = 1e-9;

// The tolerance grows with the quantity's size. With scale 10, a value of 5E-9 is at most 1E-8, so
// it is shown as 0.
double WithoutRoundingNoise(double value, double scale) {
    return std::abs(value) <= kRoundingNoise * scale ? 0 : value;
}

// The size of an axis's numbers: its larger limit in magnitude, so that an
// axis from 0.001 to 0.004 (a 1/T axis, say) keeps its small values.
double AxisScale(const Axis& axis) {
    return std::max(std::abs(axis.LowerLimit()), std::abs(axis.UpperLimit()));
}

std::vector<std::string> PointRow(const SystemModel& system, const EquilibriumPoint& point,
                                  const std::vector<int>& slots, const EqPointTableOptions& options,
                                  bool& undefined_log_a) {
    auto format = [&options](double value) {
        return FormatGeneral(value, options.SignificantDigits, options.DecimalSeparator);
    };
    const std::array<double, 4> mu{point.X, point.Y, point.Z, point.W};
    std::vector<std::string> row;
    for (int slot : slots) {
        // Noise is cut against the axis scale before an inverse axis turns the value into 1 /
        // value.
        const double value = WithoutRoundingNoise(mu[slot], AxisScale(system.DisplayAxis(slot)));
        row.push_back(format(system.DisplayAxis(slot).ShowsInverse() ? 1 / value : value));
    }
    // Only chemical phases and limit planes are named. Cut-plane entries are skipped, so the row
    // carries as many names as the header has phase columns.
    for (const Phase* entry : point.Entries) {
        if (entry->Kind() == EntryKind::Chemical || entry->Kind() == EntryKind::LowerLimit ||
            entry->Kind() == EntryKind::UpperLimit) {
            row.push_back(entry->Name());
        }
    }
    if (options.LogAOfAllPhases) {
        for (const Phase* phase : system.DiagramPhases()) {
            const double log_a = phase->LogAAtPoint(mu);
            // The flag is only ever set here and never cleared, so one undefined value in any row
            // marks the whole table. The table starts it as false.
            undefined_log_a = undefined_log_a || !std::isfinite(log_a);
            row.push_back(format(WithoutRoundingNoise(log_a, 1)));
        }
    }
    return row;
}

}  // namespace

// Compares entry pointers with the calculation list's two W limit slots. Matching by name is not
// used.
bool LiesOnWLimit(const SystemModel& system, const EquilibriumPoint& point) {
    for (const Phase* entry : point.Entries) {
        if (entry == system.CalcList()[kWLowerLimitSlot] ||
            entry == system.CalcList()[kWUpperLimitSlot]) {
            return true;
        }
    }
    return false;
}

EqPointTable BuildEqPointTable(const SystemModel& system, const EqPointTableOptions& options) {
    EqPointTable table;
    const std::vector<int> slots = UsedSlots(system);
    table.Header = HeaderRow(system, slots, options);
    for (const auto& point : system.Points()) {
        if (!LiesOnWLimit(system, *point))
            table.Rows.push_back(PointRow(system, *point, slots, options, table.HasUndefinedLogA));
    }
    return table;
}

std::string QuoteCell(std::string_view cell, char separator) {
    // Only these four characters force quoting. With separator ',' the cell a,"b" becomes
    // "a,""b""".
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
        return std::string(cell);
    }
    std::string quoted = "\"";
    for (char ch : cell) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + '"';
}

std::string EqPointTableText(const EqPointTable& table, char separator, std::string_view line_end) {
    std::string text;
    auto append_line = [&](const std::vector<std::string>& cells) {
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (k > 0) text += separator;
            text += QuoteCell(cells[k], separator);
        }
        // Every line ends with line_end, the last one included.
        text += line_end;
    };
    append_line(table.Header);
    for (const auto& row : table.Rows) append_line(row);
    return text;
}

}  // namespace molvex
