// The drawing conditions: a plain-text record of what the current diagram was
// drawn from (the program's version, the display axes with their units, the
// parameters with their values, and every phase of the calculation with its
// log activity and the equation of its plane in the displayed quantities).
// The conditions window shows it; `molvex-cli report` prints it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/system_model.h"

namespace molvex {

// The report's own texts, in English unless a window hands over their
// translations, and how its numbers are written.
struct DrawingConditionsTexts {
    std::string VersionLine;  // the About box's line, such as "Molvex 3.4 (built on Jun. 9, 2023)"
    std::string AxesHeading = "Axes";
    std::string ParametersHeading = "Parameters";
    std::string PhasesHeading = "Phases";
    std::string ReferenceLinesHeading = "Reference lines";
    std::array<std::string, kDisplaySlots> SlotNames{"X axis", "Y axis", "Z axis",
                                                     "Projection axis"};
    char DecimalSeparator = '.';
};

// The unit an axis of this type is measured in, as the report writes it
// ("[kJ/mol]"); empty for the log activities.
std::string UnitText(AxisType type);

// The report's lines, without line ends. The model's energies must be up to
// date (UpdateModelStages).
std::vector<std::string> DrawingConditionsLines(const SystemModel& system,
                                                const DrawingConditionsTexts& texts);

}  // namespace molvex
