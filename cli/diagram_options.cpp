/*
 * Provides the diagram options shared by the drawing commands and turns them into a computed
 * model. DeclareDiagramOptions binds each option's reader to a field of a DiagramOptions, so
 * parsing the command line fills that struct, and the help is made from the same declarations.
 * LoadDiagram then loads the table with the chosen seed and applies the choices, then the axis
 * labels, then the limits, mapping each problem to exit code 2 or 64. LoadComputedDiagram computes
 * the diagram on top of that, applies colours, styles and fonts afterwards, and warns when no
 * equilibrium point lies in the box.
 */
#include "cli/diagram_options.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "cli/cli_app.h"
#include "cli/commands.h"
#include "cli/table_encoding.h"
#include "core/domains.h"
#include "core/magnitudes.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/stage_pipeline.h"

namespace molvex::cli {

namespace {

// ------------------------------------------------------------ reading options

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    // Always yields at least one part. An empty text gives one empty part, and "a,,b" gives "a",
    // "" and "b"; a trailing separator leaves an empty last part.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find(separator, start)) != std::string::npos;
         start = pos + 1) {
        parts.push_back(text.substr(start, pos - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// `problem` is filled only on failure, worded as the program's invalid-number message for this
// text.
std::optional<double> Number(const std::string& text, std::string& problem) {
    const auto value = ParseStrictFloat(text);
    if (!value) problem = UserMessage{MessageKind::Error, msg::kInvalidFloat, {text}}.English();
    return value;
}

// NAME=VALUE, split at the last '=' (names may hold one, numbers never do).
std::optional<std::pair<std::string, double>> NameAndValue(const std::string& text,
                                                           const std::string& option,
                                                           std::string& problem) {
    // The last '=' splits, so "Fe=2=-3.5" gives the name "Fe=2" and the value -3.5. An '=' in
    // first place is refused, because the name would be empty.
    const std::size_t eq = text.rfind('=');
    if (eq == std::string::npos || eq == 0) {
        problem = option + " needs NAME=VALUE, not '" + text + "'";
        return std::nullopt;
    }
    const auto value = Number(text.substr(eq + 1), problem);
    if (!value) return std::nullopt;
    return std::pair{text.substr(0, eq), *value};
}

// Factors for the axes in use, or four, and a constant: "1,0,0=-50".
std::optional<CutPlaneChoice> CutPlane(const std::string& text, std::string& problem) {
    // For "1,0,0=-50": the sides are "1,0,0" and "-50", giving three factors 1, 0 and 0 and the
    // constant -50. A second '=' makes three sides and is refused, as is a single factor or more
    // than four.
    const std::vector<std::string> sides = SplitAt(text, '=');
    const std::vector<std::string> factors = SplitAt(sides.front(), ',');
    if (sides.size() != 2 || factors.size() < 2 || factors.size() > 4) {
        problem =
            "--cut needs a factor for each axis in use (or four) and a constant, as in "
            "\"1,0,0=-50\", not '" +
            text + "'";
        return std::nullopt;
    }
    CutPlaneChoice cut;
    // The count is kept so later steps know whether a factor was given for the projection axis
    // too.
    cut.FactorCount = static_cast<int>(factors.size());
    for (int k = 0; k < cut.FactorCount; ++k) {
        // Control characters around each number are trimmed before it is read; one factor that
        // fails stops the whole --cut.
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
    // The three words are matched exactly, case included.
    if (text == "none") return TemperatureAxisMode::None;
    if (text == "T") return TemperatureAxisMode::Temperature;
    if (text == "1/T") return TemperatureAxisMode::InverseTemperature;
    problem = "--t-axis takes none, T or 1/T, not '" + text + "'";
    return std::nullopt;
}

std::optional<std::uint32_t> SeedOf(const std::string& text, std::string& problem) {
    const auto value = ParseStrictInteger(text);
    // Negative values are refused; zero is allowed.
    if (!value || *value < 0) {
        problem = "--seed takes a whole number from 0, not '" + text + "'";
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

// AXIS=TEXT, split at the first '=' (a label may hold one).
std::optional<std::pair<std::string, std::string>> AxisAndLabel(const std::string& text,
                                                                std::string& problem) {
    // The first '=' splits, so "x=a=b" labels axis "x" as "a=b".
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        problem = "--label needs AXIS=TEXT, not '" + text + "'";
        return std::nullopt;
    }
    return std::pair{text.substr(0, eq), text.substr(eq + 1)};
}

// PHASE=VALUE or AXIS=VALUE, split at the last '=' (names may hold one,
// values never do); nothing, with the problem of `option`, without one.
std::optional<std::pair<std::string, std::string>> NamedValue(const std::string& text,
                                                              const char* option,
                                                              const char* syntax,
                                                              std::string& problem) {
    // Shared by --limits, --color, --style and --show-label, which differ only in the wording of
    // their problem.
    const std::size_t eq = text.rfind('=');
    if (eq == std::string::npos || eq == 0) {
        problem = std::string(option) + " needs " + syntax + ", not '" + text + "'";
        return std::nullopt;
    }
    return std::pair{text.substr(0, eq), text.substr(eq + 1)};
}

std::optional<std::pair<std::string, std::array<double, 2>>> AxisLimits(const std::string& text,
                                                                        std::string& problem) {
    const auto named = NamedValue(text, "--limits", "AXIS=LOW,HIGH", problem);
    if (!named) return std::nullopt;
    // For "pH=0,14": the axis is "pH" and the ends are 0 and 14. One comma too many or too few is
    // refused before any number is read.
    const std::vector<std::string> ends = SplitAt(named->second, ',');
    if (ends.size() != 2) {
        problem = "--limits needs AXIS=LOW,HIGH, not '" + text + "'";
        return std::nullopt;
    }
    const auto low = Number(ends[0], problem);
    if (!low) return std::nullopt;
    const auto high = Number(ends[1], problem);
    if (!high) return std::nullopt;
    // The negated comparison refuses equal ends as well as reversed ones, and any pair that does
    // not compare at all.
    if (!(*low < *high)) {
        problem = "--limits needs LOW below HIGH, not '" + text + "'";
        return std::nullopt;
    }
    return std::pair{named->first, std::array<double, 2>{*low, *high}};
}

std::optional<std::pair<std::string, PackedColor>> PhaseColor(const std::string& text,
                                                              std::string& problem) {
    const auto named = NamedValue(text, "--color", "PHASE=#RRGGBB", problem);
    if (!named) return std::nullopt;
    const std::string& hex = named->second;
    // Exactly '#' followed by six hex digits, in either case.
    const bool sound = hex.size() == 7 && hex[0] == '#' &&
                       hex.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!sound) {
        problem = "--color needs PHASE=#RRGGBB, not '" + text + "'";
        return std::nullopt;
    }
    // Each channel is two hex digits read in base 16: "#FF8000" gives 255, 128 and 0.
    const auto channel = [&hex](int at) {
        return static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16));
    };
    return std::pair{named->first, MakeColor(channel(1), channel(3), channel(5))};
}

std::optional<std::pair<std::string, DrawStyle>> PhaseStyle(const std::string& text,
                                                            std::string& problem) {
    const auto named = NamedValue(text, "--style", "PHASE=paint|frame|invisible", problem);
    if (!named) return std::nullopt;
    // Only these three words are accepted, in lower case.
    const std::pair<const char*, DrawStyle> styles[] = {{"paint", DrawStyle::Paint},
                                                        {"frame", DrawStyle::Frame},
                                                        {"invisible", DrawStyle::Invisible}};
    for (const auto& [word, style] : styles) {
        if (named->second == word) return std::pair{named->first, style};
    }
    problem = "--style needs PHASE=paint|frame|invisible, not '" + text + "'";
    return std::nullopt;
}

std::optional<std::pair<std::string, bool>> PhaseShowsLabel(const std::string& text,
                                                            std::string& problem) {
    const auto named = NamedValue(text, "--show-label", "PHASE=yes|no", problem);
    if (!named) return std::nullopt;
    // Only "yes" and "no" are accepted.
    if (named->second == "yes" || named->second == "no") {
        return std::pair{named->first, named->second == "yes"};
    }
    problem = "--show-label needs PHASE=yes|no, not '" + text + "'";
    return std::nullopt;
}

constexpr int kLargestFontSize = 200;

// The size is checked as a whole number from 1 to kLargestFontSize; "0" or "201" are refused with
// the same message.
std::optional<int> FontSize(const std::string& text, std::string& problem) {
    const auto size = ParseStrictInteger(text);
    if (!size || *size < 1 || *size > kLargestFontSize) {
        problem = "--font-size takes a whole number of points from 1 to " +
                  std::to_string(kLargestFontSize) + ", not '" + text + "'";
        return std::nullopt;
    }
    return static_cast<int>(*size);
}

std::optional<std::string> FontName(const std::string& text, std::string& problem) {
    // Only an empty name is refused; any other text is stored as it stands.
    if (text.empty()) problem = "--font needs a font name";
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

std::optional<SearchMode> SearchModeOf(const std::string& text, std::string& problem) {
    // Matched exactly; any other word is refused.
    if (text == "reference") return SearchMode::Reference;
    if (text == "fast") return SearchMode::Fast;
    problem = "--search takes reference or fast, not '" + text + "'";
    return std::nullopt;
}

// The value of an option that takes a name and a number.
auto NameAndValueOf(const char* option) {
    // The reader captures the option's name, so the problem names the option that was typed.
    return [option](const std::string& text, std::string& problem) {
        return NameAndValue(text, option, problem);
    };
}

// --phases adds its names to those of an earlier --phases.
OptionReader AddsPhases(std::optional<std::vector<std::string>>& phases) {
    // The optional is created on the first --phases, so an absent value keeps the default (every
    // phase that can be included). Repeats add up: "--phases a,b --phases c" gives a, b and c.
    return [&phases](const std::string& value, std::string&) {
        if (!phases) phases.emplace();
        for (const std::string& phase : SplitAt(value, ',')) phases->push_back(phase);
        return true;
    };
}

// A model has two cut-plane slots; a third --cut is refused whatever it says.
OptionReader AddsCutPlane(std::vector<CutPlaneChoice>& cuts) {
    return [&cuts](const std::string& value, std::string& problem) {
        // The count is checked before the value is read, so a third --cut is refused even when it
        // is malformed.
        if (cuts.size() == 2) {
            problem = "at most two --cut options";
            return false;
        }
        return Appends(cuts, CutPlane)(value, problem);
    };
}

}  // namespace

// The readers hold references into `options`, so it must outlive the parse. The order is the order
// of the help. An option with empty help (--x, --z) shares the next option's line, as in "--x
// AXIS, --y AXIS".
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
        {{"--limits"},
         "AXIS=LOW,HIGH",
         "limits of an axis shown on X, Y or Z (AXIS as for\n"
         "--label); may be repeated",
         Appends(options.Limits, AxisLimits)},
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
         "cut plane a X + b Y + c Z + d W = const (at most two);\n"
         "without a projection axis \"a,b,c=const\" will do",
         AddsCutPlane(choices.Cuts)},
        {{"--color"},
         "PHASE=#RRGGBB",
         "colour of a phase's region",
         Appends(options.Colors, PhaseColor)},
        {{"--style"},
         "PHASE=STYLE",
         "how a phase is drawn: paint, frame or invisible",
         Appends(options.Styles, PhaseStyle)},
        {{"--show-label"},
         "PHASE=yes|no",
         "whether a phase's name is written in its region",
         Appends(options.ShowLabels, PhaseShowsLabel)},
        {{"--font"},
         "NAME",
         "font of the phase labels, axis labels, ticks and caption",
         Stores(options.Font, FontName)},
        {{"--font-size"},
         "PT",
         "size of those texts in points (default 12)",
         Stores(options.FontSize, FontSize)},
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
    // Refusals already carry the program's own wording. The other kinds get the tool's prefix, and
    // the two temperature kinds name the options involved.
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
    // These cases split the choices a table cannot take (2) from names it lacks and options that
    // contradict each other (64).
    switch (kind) {
        case SetUpProblemKind::Refused:
        case SetUpProblemKind::NoTemperatureData:
        case SetUpProblemKind::PhaseNotSelectable:
        case SetUpProblemKind::PhaseWithoutComponents:
        case SetUpProblemKind::PhaseOnParametersOnly:
        case SetUpProblemKind::NoFreeCutPlaneSlot:
        case SetUpProblemKind::ValueOutOfRange: return kExitRefused;
        case SetUpProblemKind::TemperatureWithAxis:
        case SetUpProblemKind::CutFactorCount:
        case SetUpProblemKind::NegativeTemperature:
        case SetUpProblemKind::NoSuchAxis:
        case SetUpProblemKind::NoSuchParameter:
        case SetUpProblemKind::NoSuchPhase: return kExitUsage;
    }
    // Any kind not listed above counts as a refusal.
    return kExitRefused;
}

// Sets the limits of the axis `name` names, which must be shown on X, Y or
// Z (the projection axis's limits follow from the others). Returns the exit
// code of a refusal, printed on `err`.
std::optional<int> SetLimits(SystemModel& system, const std::string& name,
                             const std::array<double, 2>& limits, std::ostream& err) {
    // A --limits option that names no axis is a usage error (64), as is an axis not shown on X, Y
    // or Z.
    const auto index = LabelledAxis(system, name);
    if (!index) {
        err << "molvex-cli: no axis '" << name << "' for --limits\n";
        return kExitUsage;
    }
    const Axis& axis = *system.Axes()[*index];
    const int slot = axis.Slot();
    if (slot < kSlotX || slot > kSlotZ) {
        err << "molvex-cli: --limits takes an axis shown on X, Y or Z, and '" << name
            << "' is not\n";
        return kExitUsage;
    }
    // Both ends are checked against the magnitude allowed for the axis's quantity before anything
    // is changed, so a refused end leaves the axis as it was.
    for (double value : limits) {
        if (const auto refusal = CheckMagnitude(QuantityOfAxis(axis.Type()), value)) {
            err << "molvex-cli: limits of '" << name << "': " << refusal->English() << "\n";
            return kExitRefused;
        }
    }
    // The axis keeps its type and takes only the new limits; a true result from the model means it
    // refused them.
    if (system.SetAxisTypeAndLimits(slot, axis.Type(), limits[0], limits[1])) {
        err << "molvex-cli: the limits of '" << name << "' were refused\n";
        return kExitRefused;
    }
    return std::nullopt;
}

// Applies `action` to every phase named `name`; false when there is none.
template <typename Action>
bool ForEachPhaseNamed(SystemModel& system, const std::string& name, Action action) {
    // Every phase carrying the name is changed, not only the first.
    bool found = false;
    for (int p = 0; p < static_cast<int>(system.Phases().size()); ++p) {
        if (system.Phases()[p]->Name() != name) continue;
        action(system.PhaseAt(p));
        found = true;
    }
    return found;
}

// How the phases and texts are drawn. False, with the reason on `err`, for a
// phase the table does not have.
bool ApplyLooks(SystemModel& system, const DiagramOptions& options, std::ostream& err) {
    // Applies one kind of setting per phase name and stops at the first unknown name. Settings
    // already applied before that name stay applied.
    const auto each = [&](const auto& settings, auto set) {
        for (const auto& [name, value] : settings) {
            if (!ForEachPhaseNamed(system, name, [&](Phase& phase) { set(phase, value); })) {
                err << "molvex-cli: no phase '" << name << "'\n";
                return false;
            }
        }
        return true;
    };
    // Short-circuit order: colours, then styles, then label visibility; the first failure skips
    // the rest and the fonts.
    if (!each(options.Colors, [](Phase& p, PackedColor c) { p.SetColor(c); }) ||
        !each(options.Styles, [](Phase& p, DrawStyle d) { p.SetStyle(d); }) ||
        !each(options.ShowLabels, [](Phase& p, bool on) { p.SetShowLabel(on); })) {
        return false;
    }
    // The style is copied, and --font and --font-size each set all four texts alike. It is always
    // stored back, unchanged when neither option was given.
    DrawingStyle style = system.Style();
    if (options.Font) {
        style.PhaseLabelFontName = style.AxisLabelFontName = style.CaptionFontName =
            style.TickFontName = *options.Font;
    }
    if (options.FontSize) {
        style.PhaseLabelFontSize = style.AxisLabelFontSize = style.CaptionFontSize =
            style.TickFontSize = *options.FontSize;
    }
    system.SetStyle(style);
    return true;
}

}  // namespace

std::unique_ptr<SystemModel> LoadDiagram(const std::string& path, const DiagramOptions& options,
                                         std::ostream& err, int& exit_code) {
    // --seed when given, else kDefaultSeed, so a run without it repeats byte for byte.
    const RandomSeed seed = RandomSeed::Of(options.Seed.value_or(kDefaultSeed));
    auto system = LoadTable(path, options.Encoding, seed, err, exit_code);
    if (!system) return nullptr;
    // The search mode is set before any choice is applied or anything is computed.
    system->SetSearch(options.Search);
    // The choices come first, so labels and limits apply to the axes as the choices left them.
    if (const auto problem = ApplyDiagramChoices(*system, options.Choices)) {
        err << Explained(*problem) << "\n";
        exit_code = ExitCodeOf(problem->Kind);
        return nullptr;
    }
    // Labels are applied before any limit is looked up; the first unknown axis stops with exit
    // code 64.
    for (const auto& [name, text] : options.Labels) {
        const auto index = LabelledAxis(*system, name);
        if (!index) {
            err << "molvex-cli: no axis '" << name << "' for --label\n";
            exit_code = kExitUsage;
            return nullptr;
        }
        RelabelAxis(*system, *index, text);
    }
    // The first refused limit stops the load, with the exit code SetLimits returned.
    for (const auto& [name, limits] : options.Limits) {
        if (const auto refused = SetLimits(*system, name, limits, err)) {
            exit_code = *refused;
            return nullptr;
        }
    }
    // The box has new proportions: the zoom fits it again, as the display
    // tab's automatic zoom does.
    if (!options.Limits.empty()) system->AutoZoom();
    return system;
}

bool ComputeDiagram(SystemModel& system, std::ostream& err) {
    // A problem from the computation is printed with the tool's prefix and turns into false.
    if (const auto problem = ComputeToTheEnd(system)) {
        err << "molvex-cli: " << problem->Text() << "\n";
        return false;
    }
    return true;
}

namespace {

// Below 1000 ms three significant digits are printed ("compute 12.3 ms"); from there on, whole
// milliseconds ("compute 2431 ms").
void PrintTime(std::ostream& err, const char* what, double ms) {
    char text[64];
    std::snprintf(text, sizeof text, ms < 1000 ? "%s %.3g ms\n" : "%s %.0f ms\n", what, ms);
    err << text;
}

}  // namespace

bool ComputeDiagram(SystemModel& system, const DiagramOptions& options, std::ostream& err) {
    // The search time printed is the difference between the readings before and after, so only
    // this computation's share is shown.
    const double search_before = system.SearchMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    const bool computed = ComputeDiagram(system, err);
    // Timings go to standard error, so the command's own output stays unchanged.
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
    // Each "\r\n" loses its '\r', so every line of the message ends with '\n' alone.
    for (std::size_t pos; (pos = text.find("\r\n")) != std::string::npos;) text.erase(pos, 1);
    out_ << text << "\n";
}

std::unique_ptr<SystemModel> LoadComputedDiagram(const std::string& path,
                                                 const DiagramOptions& options, Notifier& notifier,
                                                 std::ostream& err, int& exit_code) {
    // Any problem in loading or setting up stops here with the exit code LoadDiagram set.
    auto system = LoadDiagram(path, options, err, exit_code);
    if (!system) return nullptr;
    // The notifier is attached before computing, so messages raised during the computation reach
    // it.
    system->SetNotifier(&notifier);
    if (options.BoundProjection) BoundProjectionAxis(*system);
    if (!ComputeDiagram(*system, options, err)) {
        // A computation that fails is a refusal (2).
        exit_code = kExitRefused;
        return nullptr;
    }
    // Colours, styles and fonts are applied only after the computation; an unknown phase name
    // still makes exit code 64.
    if (!ApplyLooks(*system, options, err)) {
        exit_code = kExitUsage;
        return nullptr;
    }
    // Every equilibrium point involves a phase; with none, no phase has a
    // region, line or point inside the limits (or on the cut planes), and the
    // picture is an empty box.
    if (system->Points().empty()) {
        // Only a warning: the model is returned and the exit code stays as it was.
        err << "molvex-cli: warning: the diagram is empty: no equilibrium point lies within the "
               "axis limits"
            << (system->UserCutPlaneCount() > 0 ? " and on the cut planes" : "") << "\n";
    }
    return system;
}

}  // namespace molvex::cli
