// Reading a data table into a new system model. Only rows whose first field
// is one of the known keys take part; every other row (titles, comments,
// notes, blank lines) is ignored, so a file can carry its sources and units.
#pragma once

#include <memory>
#include <vector>

#include "core/data_file.h"
#include "core/messages.h"
#include "core/system_model.h"

namespace molvex {

struct DataTableResult {
    std::unique_ptr<SystemModel> System;  // null when reading failed
    // In the order they are shown: without a System, what stopped reading
    // (usually one message); with one, warnings about what was read as the
    // format says but perhaps not as meant. Each message carries the line
    // and field it concerns as its details.
    std::vector<UserMessage> Messages;
};

// `rows` are the table's lines from the first (the grid's rows 1 to the last);
// `seed` starts the model's random shifts.
DataTableResult ReadDataTable(const DataTable& rows, RandomSeed seed);

enum class DataKey {
    None,
    Phase,
    Version,
    Dimension,
    T,
    TVariability,
    DiagramName,
    AxisType,
    AxisLabel,
    CompositionLabel,
    LowerLimit,
    UpperLimit,
    // A reference line: a reaction drawn over the diagram (a water line, an
    // isobar), "Line,label,coefficients...,dG0[,log a]" in a phase row's form.
    Line,
};

// The key of a row's first field (trimmed, ASCII letters in any case).
DataKey KeyOfField(std::string_view field);

// Axis type of an "AxisType" field: kJ, logA, p/pL, E, eV; anything else is log a.
AxisType AxisTypeOfCode(std::string_view field);

}  // namespace molvex
