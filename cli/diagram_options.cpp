#include "cli/diagram_options.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "cli/cli_app.h"
#include "cli/commands.h"
#include "cli/table_encoding.h"
#include "core/domains.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/stage_pipeline.h"

namespace molvex::cli {

namespace {

// ------------------------------------------------------------ reading options

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find(separator, start)) != std::string::npos;
         start = pos + 1) {
        parts.push_back(text.substr(start, pos - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::optional<double> Number(const std::string& text, std::string& problem) {
    const auto value = ParseStrictFloat(text);
    if (!value) problem = UserMessage{MessageKind::Error, msg::kInvalidFloat, {text}}.English();
    return value;
}

// NAME=VALUE, split at the last '=' (names may hold one, numbers never do).
std::optional<std::pair<std::string, double>> NameAndValue(const std::string& text,
                                                           const std::string& option,
                                                           std::string& problem) {
    const std::size_t eq = text.rfind('=');
    if (eq == std::string::npos || eq == 0) {
        problem = option + " needs NAME=VALUE, not '" + text + "'";
        return std::nullopt;
    }
    const auto value = Number(text.substr(eq + 1), problem);
    if (!value) return std::nullopt;
    return std::pair{text.substr(0, eq), *value};
}

std::optional<CutPlaneChoice> CutPlane(const std::string& text, std::string& problem) {
    const std::vector<std::string> sides = SplitAt(text, '=');
    const std::vector<std::string> factors = SplitAt(sides.front(), ',');
    if (sides.size() != 2 || factors.size() != 4) {
        problem =
            "--cut needs four factors and a constant, as in \"1,0,0,0=-50\", not '" + text + "'";
        return std::nullopt;
    }
    CutPlaneChoice cut;
    for (int k = 0; k < 4; ++k) {
        const auto factor = Number(std::string(TrimControl(factors[k])), problem);
        if (!factor) return std::nullopt;
        cut.Coefficients[k] = *factor;
    }
    const auto constant = Number(std::string(TrimControl(sides[1])), problem);
    if (!constant) return std::nullopt;
    cut.Constant = *constant;
    return cut;
}

std::optional<TemperatureAxisMode> TemperatureAxisModeOf(const std::string& text,
                                                         std::string& problem) {
    if (text == "none") return TemperatureAxisMode::None;
    if (text == "T") return TemperatureAxisMode::Temperature;
    if (text == "1/T") return TemperatureAxisMode::InverseTemperature;
    problem = "--t-axis takes none, T or 1/T, not '" + text + "'";
    return std::nullopt;
}

std::optional<std::uint32_t> SeedOf(const std::string& text, std::string& problem) {
    const auto value = ParseStrictInteger(text);
    if (!value || *value < 0) {
        problem = "--seed takes a whole number from 0, not '" + text + "'";
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

// AXIS=TEXT, split at the first '=' (a label may hold one).
std::optional<std::pair<std::string, std::string>> AxisAndLabel(const std::string& text,
                                                                std::string& problem) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        problem = "--label needs AXIS=TEXT, not '" + text + "'";
        return std::nullopt;
    }
    return std::pair{text.substr(0, eq), text.substr(eq + 1)};
}

std::optional<SearchMode> SearchModeOf(const std::string& text, std::string& problem) {
    if (text == "reference") return SearchMode::Reference;
    if (text == "fast") return SearchMode::Fast;
    problem = "--search takes reference or fast, not '" + text + "'";
    return std::nullopt;
}

// The value of an option that takes a name and a number.
auto NameAndValueOf(const char* option) {
    return [option](const std::string& text, std::string& problem) {
        return NameAndValue(text, option, problem);
    };
}

// --phases adds its names to those of an earlier --phases.
OptionReader AddsPhases(std::optional<std::vector<std::string>>& phases) {
    return [&phases](const std::string& value, std::string&) {
        if (!phases) phases.emplace();
        for (const std::string& phase : SplitAt(value, ',')) phases->push_back(phase);
        return true;
    };
}

// A model has two cut-plane slots; a third --cut is refused whatever it says.
OptionReader AddsCutPlane(std::vector<CutPlaneChoice>& cuts) {
    return [&cuts](const std::string& value, std::string& problem) {
        if (cuts.size() == 2) {
            problem = "at most two --cut options";
            return false;
        }
        return Appends(cuts, CutPlane)(value, problem);
    };
}

}  // namespace

CommandOptions DeclareDiagramOptions(DiagramOptions& options) {
    DiagramChoices& choices = options.Choices;
    return {
        {{"--t-axis"},
         "none|T|1/T",
         "temperature axis (needs temperature-dependent data)",
         Stores(choices.TemperatureAxis, TemperatureAxisModeOf)},
        {{"--x"}, "AXIS", "", Stores(choices.Axes[0], AnyText)},
        {{"--y"},
         "AXIS",
         "display axes: a label or a 1-based column number",
         Stores(choices.Axes[1], AnyText)},
        {{"--z"}, "AXIS|none", "", Stores(choices.Axes[2], AnyText)},
        {{"--w"}, "AXIS|none", "Z axis and projection axis", Stores(choices.Axes[3], AnyText)},
        {{"--label"},
         "AXIS=TEXT",
         "new label of an axis (AXIS as for --x, or its label\n"
         "before --t-axis converted it), after the choices are\n"
         "made; may be repeated",
         Appends(options.Labels, AxisAndLabel)},
        {{"--param"},
         "LABEL=VALUE",
         "value of a parameter (every parameter is used)",
         Appends(choices.ParameterValues, NameAndValueOf("--param"))},
        {{"--no-param"},
         "LABEL",
         "leave a parameter out",
         Appends(choices.UncheckedParameters, AnyText)},
        {{"--T"},
         "KELVIN",
         "temperature (without a temperature axis)",
         Stores(choices.Temperature, Number)},
        {{"--phases"},
         "NAME,NAME,...",
         "the phases to include (default: every one that can be)",
         AddsPhases(choices.Phases)},
        {{"--log-a"},
         "NAME=VALUE",
         "log activity of a phase",
         Appends(choices.LogA, NameAndValueOf("--log-a"))},
        {{"--always-show"},
         "NAME",
         "show a phase's whole plane",
         Appends(choices.AlwaysShow, AnyText)},
        {{"--exclude"},
         "NAME",
         "leave a phase out of the calculation",
         Appends(choices.Exclude, AnyText)},
        {{"--cut"},
         "\"a,b,c,d=const\"",
         "cut plane a X + b Y + c Z + d W = const (at most two)",
         AddsCutPlane(choices.Cuts)},
        {{"--seed"},
         "N",
         "seed for the random shifts (default 1: the same table\n"
         "and options give the same output on every run)",
         Stores(options.Seed, SeedOf)},
        {{"--search"},
         "reference|fast",
         "equilibrium search: every combination of four\n"
         "planes, or the vertex search (default; same result)",
         Stores(options.Search, SearchModeOf)},
        {{"--timing"},
         "",
         "print the time of the computation, and of the search\n"
         "within it, to standard error",
         SetsFlag(options.Timing)},
        EncodingOption(options.Encoding),
    };
}

// ------------------------------------------------------------ applying them

namespace {

// The problem as the command line words it: the program's own messages as
// they stand, everything else after the tool's name, with the options'
// names where the problem is an option's.
std::string Explained(const SetUpProblem& problem) {
    switch (problem.Kind) {
        case SetUpProblemKind::Refused: return problem.Text();
        case SetUpProblemKind::NoTemperatureData:
            return "molvex-cli: --t-axis needs temperature-dependent data (Tvariability 1 or 2)";
        case SetUpProblemKind::TemperatureWithAxis:
            return "molvex-cli: --T sets the temperature without a temperature axis; use --param";
        default: return "molvex-cli: " + problem.Text();
    }
}

// A choice this table cannot have is refused (2); a name the table does not
// have, or options that contradict each other whatever the table, make a
// wrong command line (64).
int ExitCodeOf(SetUpProblemKind kind) {
    switch (kind) {
        case SetUpProblemKind::Refused:
        case SetUpProblemKind::NoTemperatureData:
        case SetUpProblemKind::PhaseNotSelectable:
        case SetUpProblemKind::PhaseWithoutComponents:
        case SetUpProblemKind::PhaseOnParametersOnly:
        case SetUpProblemKind::NoFreeCutPlaneSlot:
        case SetUpProblemKind::ValueOutOfRange: return kExitRefused;
        case SetUpProblemKind::TemperatureWithAxis:
        case SetUpProblemKind::NegativeTemperature:
        case SetUpProblemKind::NoSuchAxis:
        case SetUpProblemKind::NoSuchParameter:
        case SetUpProblemKind::NoSuchPhase: return kExitUsage;
    }
    return kExitRefused;
}

}  // namespace

std::unique_ptr<SystemModel> LoadDiagram(const std::string& path, const DiagramOptions& options,
                                         std::ostream& err, int& exit_code) {
    const RandomSeed seed = RandomSeed::Of(options.Seed.value_or(kDefaultSeed));
    auto system = LoadTable(path, options.Encoding, seed, err, exit_code);
    if (!system) return nullptr;
    system->SetSearch(options.Search);
    if (const auto problem = ApplyDiagramChoices(*system, options.Choices)) {
        err << Explained(*problem) << "\n";
        exit_code = ExitCodeOf(problem->Kind);
        return nullptr;
    }
    for (const auto& [name, text] : options.Labels) {
        const auto index = LabelledAxis(*system, name);
        if (!index) {
            err << "molvex-cli: no axis '" << name << "' for --label\n";
            exit_code = kExitUsage;
            return nullptr;
        }
        RelabelAxis(*system, *index, text);
    }
    return system;
}

bool ComputeDiagram(SystemModel& system, std::ostream& err) {
    if (const auto problem = ComputeToTheEnd(system)) {
        err << "molvex-cli: " << problem->Text() << "\n";
        return false;
    }
    return true;
}

namespace {

void PrintTime(std::ostream& err, const char* what, double ms) {
    char text[64];
    std::snprintf(text, sizeof text, ms < 1000 ? "%s %.3g ms\n" : "%s %.0f ms\n", what, ms);
    err << text;
}

}  // namespace

bool ComputeDiagram(SystemModel& system, const DiagramOptions& options, std::ostream& err) {
    const double search_before = system.SearchMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    const bool computed = ComputeDiagram(system, err);
    if (options.Timing) {
        PrintTime(
            err, "compute",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        PrintTime(err, "search", system.SearchMilliseconds() - search_before);
    }
    return computed;
}

void StreamNotifier::Notify(const UserMessage& message) {
    std::string text = message.English();
    for (std::size_t pos; (pos = text.find("\r\n")) != std::string::npos;) text.erase(pos, 1);
    out_ << text << "\n";
}

std::unique_ptr<SystemModel> LoadComputedDiagram(const std::string& path,
                                                 const DiagramOptions& options, Notifier& notifier,
                                                 std::ostream& err, int& exit_code) {
    auto system = LoadDiagram(path, options, err, exit_code);
    if (!system) return nullptr;
    system->SetNotifier(&notifier);
    if (options.BoundProjection) BoundProjectionAxis(*system);
    if (!ComputeDiagram(*system, options, err)) {
        exit_code = kExitRefused;
        return nullptr;
    }
    // Every equilibrium point involves a phase; with none, no phase has a
    // region, line or point inside the limits (or on the cut planes), and the
    // picture is an empty box.
    if (system->Points().empty()) {
        err << "molvex-cli: warning: the diagram is empty: no equilibrium point lies within the "
               "axis limits"
            << (system->UserCutPlaneCount() > 0 ? " and on the cut planes" : "") << "\n";
    }
    return system;
}

}  // namespace molvex::cli
