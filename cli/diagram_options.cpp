#include "cli/diagram_options.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

#include "cli/cli_app.h"
#include "cli/commands.h"
#include "cli/table_encoding.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/stage_pipeline.h"

namespace molvex::cli {

const char* const kDiagramOptionsUsage =
    "  --t-axis none|T|1/T     temperature axis (needs temperature-dependent data)\n"
    "  --x AXIS, --y AXIS      display axes: a label or a 1-based column number\n"
    "  --z AXIS|none, --w AXIS|none\n"
    "                          Z axis and projection axis\n"
    "  --label AXIS=TEXT       new label of an axis (AXIS as for --x, or its label\n"
    "                          before --t-axis converted it), after the choices are\n"
    "                          made; may be repeated\n"
    "  --param LABEL=VALUE     value of a parameter (every parameter is used)\n"
    "  --no-param LABEL        leave a parameter out\n"
    "  --T KELVIN              temperature (without a temperature axis)\n"
    "  --phases NAME,NAME,...  the phases to include (default: every one that can be)\n"
    "  --log-a NAME=VALUE      log activity of a phase\n"
    "  --always-show NAME      show a phase's whole plane\n"
    "  --exclude NAME          leave a phase out of the calculation\n"
    "  --cut \"a,b,c,d=const\"   cut plane a X + b Y + c Z + d W = const (at most two)\n"
    "  --seed N                seed for the random shifts (default 1: the same table\n"
    "                          and options give the same output on every run)\n"
    "  --search reference|fast equilibrium search: every combination of four\n"
    "                          planes, or the vertex search (default; same result)\n"
    "  --timing                print the time of the computation, and of the search\n"
    "                          within it, to standard error\n";

std::ostream& PrintCommandUsage(std::ostream& out, const char* command_usage) {
    return out << command_usage << kDiagramOptionsUsage << kEncodingUsage;
}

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

// Applies one option with its value; false with `problem` set when the value is wrong.
bool TakeOption(const std::string& name, const std::string& value, DiagramOptions& options,
                std::string& problem) {
    DiagramChoices& o = options.Choices;
    static const std::array<const char*, 4> axis_options{"--x", "--y", "--z", "--w"};
    for (int slot = 0; slot < 4; ++slot) {
        if (name == axis_options[slot]) {
            o.Axes[slot] = value;
            return true;
        }
    }
    auto store = [](auto& target, auto parsed) {
        if (parsed) target = *parsed;
        return parsed.has_value();
    };
    auto append = [](auto& list, auto parsed) {
        if (parsed) list.push_back(*parsed);
        return parsed.has_value();
    };
    if (name == "--t-axis") return store(o.TemperatureAxis, TemperatureAxisModeOf(value, problem));
    if (name == "--param") return append(o.ParameterValues, NameAndValue(value, name, problem));
    if (name == "--log-a") return append(o.LogA, NameAndValue(value, name, problem));
    if (name == "--T") return store(o.Temperature, Number(value, problem));
    if (name == "--seed") return store(options.Seed, SeedOf(value, problem));
    if (name == "--search") return store(options.Search, SearchModeOf(value, problem));
    if (name == "--label") return append(options.Labels, AxisAndLabel(value, problem));
    if (name == "--no-param") return append(o.UncheckedParameters, std::optional{value});
    if (name == "--always-show") return append(o.AlwaysShow, std::optional{value});
    if (name == "--exclude") return append(o.Exclude, std::optional{value});
    if (name == "--phases") {
        if (!o.Phases) o.Phases.emplace();
        for (const std::string& phase : SplitAt(value, ',')) o.Phases->push_back(phase);
        return true;
    }
    // --cut
    if (o.Cuts.size() == 2) {
        problem = "at most two --cut options";
        return false;
    }
    return append(o.Cuts, CutPlane(value, problem));
}

bool IsDiagramOption(const std::string& name) {
    static const char* const names[] = {"--x",      "--y",     "--z",           "--w",
                                        "--t-axis", "--param", "--no-param",    "--T",
                                        "--phases", "--log-a", "--always-show", "--exclude",
                                        "--cut",    "--seed",  "--search",      "--label"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

}  // namespace

OptionParse ParseDiagramOption(const std::vector<std::string>& args, std::size_t& i,
                               DiagramOptions& options, std::string& problem) {
    const std::string& name = args[i];
    if (name == "--timing") {
        options.Timing = true;
        return OptionParse::Taken;
    }
    if (name == "--encoding") return ParseEncodingOption(args, i, options.Encoding, problem);
    if (!IsDiagramOption(name)) return OptionParse::NotMine;
    if (i + 1 >= args.size()) {
        problem = name + " needs a value";
        return OptionParse::Invalid;
    }
    ++i;
    return TakeOption(name, args[i], options, problem) ? OptionParse::Taken : OptionParse::Invalid;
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

// The axis --label names, among those --x can name: by its label (as shown,
// or before the temperature-axis mode converted it), else by its 1-based
// number.
std::optional<int> LabelledAxis(const SystemModel& system, const std::string& name) {
    const int count = system.Dimension() + (system.HasTemperatureAxis() ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        const Axis& axis = *system.Axes()[i];
        if (axis.Label() == name || axis.DisplayLabel() == name) return i;
    }
    for (int i : system.ConvertedAxes()) {
        if (i < count && system.Axes()[i]->PreviousLabel() == name) return i;
    }
    const auto number = ParseStrictInteger(name);
    if (number && *number >= 1 && *number <= count) return *number - 1;
    return std::nullopt;
}

// Gives an axis its new label. The limit planes of the calculation list were
// named after the old one when the list was built ("mu(Fe) lower limit"), so
// they take the new one too, as they do after the window's axis type
// conversion dialog, which renames before the list is built.
void Relabel(SystemModel& system, int index, const std::string& text) {
    Axis& axis = system.AxisAt(index);
    const std::string old_label = axis.Label();
    axis.SetDisplayLabel(text);
    if (axis.Label() == old_label) return;
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        if (system.DisplayAxisIndex(slot) != index) continue;
        for (int entry : {LowerLimitSlot(slot), UpperLimitSlot(slot)}) {
            if (entry >= system.CalcListSize()) continue;
            Phase& plane = *system.CalcList()[entry];
            if (plane.Name().starts_with(old_label)) {
                plane.SetName(axis.Label() + plane.Name().substr(old_label.size()));
            }
        }
    }
}

}  // namespace

std::string ParseArguments(const std::vector<std::string>& args, const std::string& command,
                           std::string& file, const CommandOptionParser& option) {
    std::string problem;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionParse parse = option(args, i, problem);
        if (parse == OptionParse::Invalid) return problem;
        if (parse == OptionParse::Taken) continue;
        const std::string& arg = args[i];
        // A file whose name starts with '-' is given with its folder: ./-name.
        if (arg.starts_with("-") && arg != "-") return "unknown option '" + arg + "'";
        if (!file.empty()) return command + " needs exactly one FILE";
        file = arg;
    }
    return file.empty() ? command + " needs exactly one FILE" : "";
}

std::string ParseCommandArguments(const std::vector<std::string>& args, const std::string& command,
                                  DiagramOptions& options, std::string& file,
                                  const CommandOptionParser& command_option) {
    return ParseArguments(
        args, command, file,
        [&](const std::vector<std::string>& arguments, std::size_t& i, std::string& problem) {
            const OptionParse parse = ParseDiagramOption(arguments, i, options, problem);
            return parse == OptionParse::NotMine ? command_option(arguments, i, problem) : parse;
        });
}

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
        Relabel(*system, *index, text);
    }
    return system;
}

namespace {

// A message of several lines on one: CR LF becomes a space.
std::string OneLine(std::string text) {
    for (std::size_t pos; (pos = text.find("\r\n")) != std::string::npos;)
        text.replace(pos, 2, " ");
    return text;
}

}  // namespace

bool ComputeDiagram(SystemModel& system, std::ostream& err) {
    // Each update computes twice at most; a tie that survives new shifts that
    // often is left to the user rather than listed half-finished.
    constexpr int kUpdates = 3;
    for (int update = 0; update < kUpdates; ++update) {
        if (!UpdateModelStages(system)) {
            err << "molvex-cli: the diagram cannot be set up with these choices\n";
            return false;
        }
        // An overflow is its own condition, not a tie between phases.
        if (const auto overflow = NonFiniteResult(system)) {
            err << "molvex-cli: the computation overflowed: " << OneLine(overflow->English())
                << "\n";
            return false;
        }
        if (!system.Stages().RetryPass && !system.Stages().EnergiesChanged) return true;
    }
    err << "molvex-cli: phases of equal energy kept the computation from finishing\n";
    return false;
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
