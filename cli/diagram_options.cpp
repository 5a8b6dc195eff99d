#include "cli/diagram_options.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

#include "cli/cli_app.h"
#include "cli/commands.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/random_source.h"
#include "core/stage_pipeline.h"

namespace molvex::cli {

const char* const kDiagramOptionsUsage =
    "  --t-axis none|T|1/T     temperature axis (needs temperature-dependent data)\n"
    "  --x AXIS, --y AXIS      display axes: a label or a 1-based column number\n"
    "  --z AXIS|none, --w AXIS|none\n"
    "                          Z axis and projection axis\n"
    "  --param LABEL=VALUE     value of a parameter (every parameter is used)\n"
    "  --no-param LABEL        leave a parameter out\n"
    "  --T KELVIN              temperature (without a temperature axis)\n"
    "  --phases NAME,NAME,...  the phases to include (default: every one that can be)\n"
    "  --log-a NAME=VALUE      log activity of a phase\n"
    "  --always-show NAME      show a phase's whole plane\n"
    "  --exclude NAME          leave a phase out of the calculation\n"
    "  --cut \"a,b,c,d=const\"   cut plane a X + b Y + c Z + d W = const (at most two)\n"
    "  --seed N                fixed seed for the random shifts\n"
    "  --search reference|fast equilibrium search: every combination of four\n"
    "                          planes, or the vertex search (default; same result)\n"
    "  --timing                print the time of the computation, and of the search\n"
    "                          within it, to standard error\n";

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
    if (!value) problem = UserMessage{MessageKind::Error, rsInvalidFloat, {text}}.English();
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

std::optional<int> TAxisModeOf(const std::string& text, std::string& problem) {
    if (text == "none") return 0;
    if (text == "T") return atTemperature;
    if (text == "1/T") return atInverseTemperature;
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

std::optional<SearchMode> SearchModeOf(const std::string& text, std::string& problem) {
    if (text == "reference") return SearchMode::Reference;
    if (text == "fast") return SearchMode::Fast;
    problem = "--search takes reference or fast, not '" + text + "'";
    return std::nullopt;
}

// Applies one option with its value; false with `problem` set when the value is wrong.
bool TakeOption(const std::string& name, const std::string& value, DiagramOptions& o,
                std::string& problem) {
    static const std::array<const char*, 4> axisOptions{"--x", "--y", "--z", "--w"};
    for (int slot = 0; slot < 4; ++slot) {
        if (name == axisOptions[slot]) {
            o.Axis[slot] = value;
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
    if (name == "--t-axis") return store(o.TAxisMode, TAxisModeOf(value, problem));
    if (name == "--param") return append(o.ParamValues, NameAndValue(value, name, problem));
    if (name == "--log-a") return append(o.LogA, NameAndValue(value, name, problem));
    if (name == "--T") return store(o.Temperature, Number(value, problem));
    if (name == "--seed") return store(o.Seed, SeedOf(value, problem));
    if (name == "--search") return store(o.Search, SearchModeOf(value, problem));
    if (name == "--no-param") return append(o.UncheckedParams, std::optional{value});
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
                                        "--cut",    "--seed",  "--search"};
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

// What went wrong while applying the options: the text and the exit code.
struct Refusal {
    std::string Text;
    int ExitCode = kExitRefused;
};

Refusal Refused(const char* message) {
    return {UserMessage{MessageKind::Warning, message, {}}.English()};
}
Refusal Unknown(const std::string& text) { return {"molvex-cli: " + text, kExitUsage}; }

// The items of the X and Y lists of the axis page: the composition axes, then
// the temperature axis when it is in use.
int AxisItemCount(const TMolvexSystem& system) {
    return system.Dimension + (system.TAxisMode != 0 ? 1 : 0);
}

std::optional<int> AxisIndexOf(const TMolvexSystem& system, const std::string& choice) {
    const int items = AxisItemCount(system);
    for (int i = 0; i < items; ++i) {
        if (system.pAxis[i]->Label == choice) return i;
    }
    const auto number = ParseStrictInteger(choice);
    if (number && *number >= 1 && *number <= items) return *number - 1;
    return std::nullopt;
}

std::optional<Refusal> ApplyTemperatureAxis(TMolvexSystem& system, const DiagramOptions& o) {
    const int mode = o.TAxisMode.value_or(0);
    if (mode != 0 && !system.TVariable) {
        return Unknown("--t-axis needs temperature-dependent data (Tvariability 1 or 2)");
    }
    system.SetTAxisMode(mode);
    return std::nullopt;
}

std::optional<Refusal> ApplyDisplayAxes(TMolvexSystem& system, const DiagramOptions& o) {
    // The axis page's defaults: X the first axis, Y the second, Z the third
    // when there are three or more, no projection axis.
    std::array<int, 4> index{0, 1, AxisItemCount(system) >= 3 ? 2 : -1, -1};
    for (int slot = 0; slot < 4; ++slot) {
        if (!o.Axis[slot]) continue;
        if (slot >= slotZ && *o.Axis[slot] == "none") {
            index[slot] = -1;
            continue;
        }
        const auto axis = AxisIndexOf(system, *o.Axis[slot]);
        if (!axis) return Unknown("no axis '" + *o.Axis[slot] + "'");
        index[slot] = *axis;
    }
    if (!system.SetDisplayAxes(index[0], index[1], index[2], index[3])) {
        return Refused(rsSameAxisTwice);
    }
    return std::nullopt;
}

TAxis* ParameterCandidate(const TMolvexSystem& system, const std::string& label, std::size_t& row) {
    for (row = 0; row < system.ParamCandidateIndex.size(); ++row) {
        TAxis* axis = system.pAxis[system.ParamCandidateIndex[row]].get();
        if (axis->Label == label) return axis;
    }
    return nullptr;
}

std::optional<Refusal> ApplyParameters(TMolvexSystem& system, const DiagramOptions& o) {
    std::vector<bool> checked(system.ParamCandidateIndex.size(), true);
    std::size_t row = 0;
    for (const std::string& label : o.UncheckedParams) {
        if (!ParameterCandidate(system, label, row)) return Unknown("no parameter '" + label + "'");
        checked[row] = false;
    }
    for (const auto& [label, value] : o.ParamValues) {
        if (!ParameterCandidate(system, label, row)) return Unknown("no parameter '" + label + "'");
    }
    if (!system.SetParamAxes(checked)) return Refused(rsTempAxisMustBeUsed);
    for (const auto& [label, value] : o.ParamValues) {
        ParameterCandidate(system, label, row)->SetValue(value);
    }
    return std::nullopt;
}

bool ShowsLogActivity(const TMolvexSystem& system) {
    for (int slot = 0; slot < 4; ++slot) {
        const int type = system.DispAxis[slot]->AxisType;
        if (system.DispAxisUsed[slot] == 1 && (type == atLogA || type == atMinusLogA)) return true;
    }
    return false;
}

std::optional<Refusal> ApplyTemperature(TMolvexSystem& system, const DiagramOptions& o) {
    if (!o.Temperature) return std::nullopt;
    const double t = *o.Temperature;
    if (system.TAxisMode != 0) {
        return Unknown("--T sets the temperature without a temperature axis; use --param");
    }
    if (t < 0) return Unknown("the temperature cannot be below 0 K");
    if (t == 0 && ShowsLogActivity(system)) return Refused(rsLogAAxesAtTZero);
    system.SetT(t);
    system.TMin = std::min(system.TMin, system.T);
    system.TMax = std::max(system.TMax, system.T);
    return std::nullopt;
}

std::vector<TPhase*> PhasesNamed(const TMolvexSystem& system, const std::string& name) {
    std::vector<TPhase*> phases;
    for (const auto& phase : system.pChemPhase) {
        if (phase->Name == name) phases.push_back(phase.get());
    }
    return phases;
}

// The check marks of the phase list: every phase, or the named ones; with a
// composition axis as projection axis, phases without that component start
// unchecked, as on the axis page.
std::optional<Refusal> PhaseFlags(const TMolvexSystem& system, const DiagramOptions& o,
                                  std::vector<bool>& flags) {
    flags.assign(system.PhaseListIndex.size(), !o.Phases);
    if (!o.Phases) {
        const int w = system.DispAxisIndex[slotW];
        const bool compositionW = w != -1 && w + 1 != system.NumAxes;
        for (std::size_t row = 0; row < flags.size(); ++row) {
            if (compositionW && system.pChemPhase[system.PhaseListIndex[row]]->Coef[w] == 0) {
                flags[row] = false;
            }
        }
        return std::nullopt;
    }
    for (const std::string& name : *o.Phases) {
        if (PhasesNamed(system, name).empty()) return Unknown("no phase '" + name + "'");
        bool selectable = false;
        for (std::size_t row = 0; row < flags.size(); ++row) {
            if (system.pChemPhase[system.PhaseListIndex[row]]->Name != name) continue;
            flags[row] = selectable = true;
        }
        if (!selectable) {
            return Refusal{"molvex-cli: phase '" + name +
                           "' cannot be included: it has a component that is neither shown nor a "
                           "parameter"};
        }
    }
    return std::nullopt;
}

std::optional<Refusal> ApplyPhases(TMolvexSystem& system, const DiagramOptions& o) {
    std::vector<bool> flags;
    if (auto refusal = PhaseFlags(system, o, flags)) return refusal;
    system.RebuildCalcList(flags);
    return std::nullopt;
}

std::optional<Refusal> ApplyCutPlanes(TMolvexSystem& system, const DiagramOptions& o) {
    for (const CutPlaneChoice& cut : o.Cuts) {
        if (system.CutPlaneCount == 2) {
            return Refusal{
                "molvex-cli: no cut-plane slot is free (axes without a Z or projection "
                "axis take them)"};
        }
        if (!system.AddCutPlane(cut.Coefficients, cut.Constant)) {
            return Refused(rsCannotSetAllFactorsZero);
        }
    }
    return std::nullopt;
}

std::optional<Refusal> ApplyPhaseSettings(TMolvexSystem& system, const DiagramOptions& o) {
    auto forEachNamed = [&system](const std::string& name, auto action) -> std::optional<Refusal> {
        const std::vector<TPhase*> phases = PhasesNamed(system, name);
        if (phases.empty()) return Unknown("no phase '" + name + "'");
        for (TPhase* phase : phases) action(*phase);
        return std::nullopt;
    };
    for (const auto& [name, value] : o.LogA) {
        const double logA = value;
        if (auto r = forEachNamed(name, [logA](TPhase& p) { p.SetLogA(logA); })) return r;
    }
    for (const std::string& name : o.AlwaysShow) {
        if (auto r = forEachNamed(name, [](TPhase& p) { p.SetAlwaysShow(true); })) return r;
    }
    for (const std::string& name : o.Exclude) {
        if (auto r = forEachNamed(name, [](TPhase& p) { p.SetExcludeFromCalc(true); })) return r;
    }
    return std::nullopt;
}

std::optional<Refusal> ApplyOptions(TMolvexSystem& system, const DiagramOptions& o) {
    using Step = std::optional<Refusal> (*)(TMolvexSystem&, const DiagramOptions&);
    for (Step step : {ApplyTemperatureAxis, ApplyDisplayAxes, ApplyParameters, ApplyTemperature,
                      ApplyPhases, ApplyCutPlanes, ApplyPhaseSettings}) {
        if (auto refusal = step(system, o)) return refusal;
    }
    return std::nullopt;
}

}  // namespace

std::string ParseCommandArguments(const std::vector<std::string>& args, const std::string& command,
                                  DiagramOptions& options, std::string& file,
                                  const CommandOptionParser& commandOption) {
    std::string problem;
    for (std::size_t i = 0; i < args.size(); ++i) {
        OptionParse parse = ParseDiagramOption(args, i, options, problem);
        if (parse == OptionParse::NotMine) parse = commandOption(args, i, problem);
        if (parse == OptionParse::Invalid) return problem;
        if (parse == OptionParse::Taken) continue;
        const std::string& arg = args[i];
        if (arg.starts_with("-") && arg != "-") return "unknown option '" + arg + "'";
        if (!file.empty()) return command + " needs exactly one FILE";
        file = arg;
    }
    return file.empty() ? command + " needs exactly one FILE" : "";
}

std::unique_ptr<TMolvexSystem> LoadDiagram(const std::string& path, const DiagramOptions& options,
                                           std::ostream& err, int& exitCode) {
    SetFixedRandomSeed(options.Seed);
    auto system = LoadTable(path, err, exitCode);
    if (!system) return nullptr;
    system->EquilibriumSearch = options.Search;
    if (const auto refusal = ApplyOptions(*system, options)) {
        err << refusal->Text << "\n";
        exitCode = refusal->ExitCode;
        return nullptr;
    }
    return system;
}

bool ComputeDiagram(TMolvexSystem& system, std::ostream& err) {
    // Each update computes twice at most; a tie that survives new shifts that
    // often is left to the user rather than listed half-finished.
    constexpr int kUpdates = 3;
    for (int update = 0; update < kUpdates; ++update) {
        if (!UpdateModelStages(system)) {
            err << "molvex-cli: the diagram cannot be set up with these choices\n";
            return false;
        }
        if (!system.RetryCalc && !system.EnergiesChanged) return true;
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

bool ComputeDiagram(TMolvexSystem& system, const DiagramOptions& options, std::ostream& err) {
    const double searchBefore = system.SearchMilliseconds;
    const auto start = std::chrono::steady_clock::now();
    const bool computed = ComputeDiagram(system, err);
    if (options.Timing) {
        PrintTime(
            err, "compute",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        PrintTime(err, "search", system.SearchMilliseconds - searchBefore);
    }
    return computed;
}

void StreamNotifier::Notify(const UserMessage& message) {
    std::string text = message.English();
    for (std::size_t pos; (pos = text.find("\r\n")) != std::string::npos;) text.erase(pos, 1);
    out_ << text << "\n";
}

std::unique_ptr<TMolvexSystem> LoadComputedDiagram(const std::string& path,
                                                   const DiagramOptions& options,
                                                   Notifier& notifier, std::ostream& err,
                                                   int& exitCode) {
    auto system = LoadDiagram(path, options, err, exitCode);
    if (!system) return nullptr;
    system->MessageNotifier = &notifier;
    if (!ComputeDiagram(*system, options, err)) {
        exitCode = kExitRefused;
        return nullptr;
    }
    return system;
}

}  // namespace molvex::cli
