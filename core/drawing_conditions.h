// The drawing conditions: a plain-text record of what the current diagram was
// drawn from, enough to draw it again: the program's version, the display
// axes with their units and limits, the parameters with their values (the
// temperature first whenever it is no axis), every phase of the calculation
// with its log activity and the equation of its plane in the displayed
// quantities, and the cut planes.
// The conditions window shows it; `molvex-cli report` prints it.
#pragma once

#include <array>
#include <optional>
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
    std::string CutPlanesHeading = "Cut planes";
    // The temperature's name among the parameters, when it is no axis.
    std::string TemperatureLabel = "T";
    std::string ReferenceLinesHeading = "Reference lines";
    std::array<std::string, kDisplaySlots> SlotNames{"X axis", "Y axis", "Z axis",
                                                     "Projection axis"};
    char DecimalSeparator = '.';
};

// The unit an axis of this type is measured in, as the report writes it
// ("[kJ/mol]"); empty for the log activities.
std::string UnitText(AxisType type);

// The temperature the diagram is drawn at in kelvin: the model's own without
// a temperature axis, the parameter's value while the temperature axis is
// held as a parameter; nothing while it is a display axis.
std::optional<double> FixedTemperature(const SystemModel& system);

// The report's lines, without line ends. The model's energies must be up to
// date (UpdateModelStages).
std::vector<std::string> DrawingConditionsLines(const SystemModel& system,
                                                const DrawingConditionsTexts& texts);

}  // namespace molvex
