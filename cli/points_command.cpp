// `molvex-cli points FILE [options]`: computes the diagram and lists its
// equilibrium points as the equilibrium point list shows them.
#include <ostream>

#include "cli/cli_app.h"
#include "cli/commands.h"
#include "cli/diagram_options.h"
#include "core/domains.h"
#include "core/eq_point_table.h"
#include "core/number_text.h"

namespace molvex::cli {

namespace {

const char* const kPointsUsage =
    "Usage: molvex-cli points FILE [options]\n"
    "\n"
    "Lists the equilibrium points of the diagram as comma-separated text: the\n"
    "coordinates on the used axes, then the phases and limit planes that meet.\n"
    "\n";

// The upper bound for --digits, quoted in its help and error texts.
constexpr int kMaxDigits = 17;

// Defaults: comma-separated, five significant digits, and no per-phase log activities.
struct PointsOptions {
    std::string File;
    bool Tsv = false;
    bool LogAOfAllPhases = false;
    bool Json = false;
    int Digits = 5;
    DiagramOptions Diagram;
};

// Accepts 1 to 17 inclusive; 0, 18 and any non-integer text give nullopt.
std::optional<int> DigitsOf(const std::string& text, std::string&) {
    const auto digits = ParseStrictInteger(text);
    if (!digits || *digits < 1 || *digits > kMaxDigits) return std::nullopt;
    return digits;
}

CommandOptions DeclarePointsOptions(PointsOptions& options) {
    return Concatenated(
        {
            {{"--tsv"}, "", "tab-separated instead of comma-separated", SetsFlag(options.Tsv)},
            {{"--digits"},
             "N",
             "significant digits, 1 to 17 (default 5)",
             Stores(options.Digits, DigitsOf),
             "takes a number from 1 to 17"},
            {{"--log-a-all"},
             "",
             "add the log activity of every phase at each point",
             SetsFlag(options.LogAOfAllPhases)},
            FormatOption(options.Json),
        },
        DeclareDiagramOptions(options.Diagram));
}

}  // namespace

DeclaredOptions PointsCommandOptions() { return DeclaredWithOwnValues(DeclarePointsOptions); }

int RunPoints(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PointsOptions options;
    if (const auto stop = ReadCommandLine(args, "points", kPointsUsage,
                                          DeclarePointsOptions(options), options.File, out, err)) {
        return *stop;
    }
    int exit_code = kExitOk;
    StreamNotifier notifier(err);
    const auto system =
        LoadComputedDiagram(options.File, options.Diagram, notifier, err, exit_code);
    if (!system) return exit_code;
    // JSON output uses only --log-a-all; --digits and --tsv have no effect on it.
    if (options.Json) {
        out << PointsJson(*system, options.LogAOfAllPhases);
        return kExitOk;
    }
    EqPointTableOptions table;
    table.SignificantDigits = options.Digits;
    table.LogAOfAllPhases = options.LogAOfAllPhases;
    const EqPointTable list = BuildEqPointTable(*system, table);
    // The window shows such cells as NAN; a file of numbers must not carry them.
    if (list.HasUndefinedLogA) {
        err << "molvex-cli: --log-a-all: the log activities are not defined at T = 0 K; "
               "leave the option out or choose a temperature above 0 K\n";
        // Refused before anything is written to out, so a partial table is never printed.
        return kExitRefused;
    }
    // --tsv switches the separator to a tab; every line ends with "\n".
    out << EqPointTableText(list, options.Tsv ? '\t' : ',', "\n");
    return kExitOk;
}

}  // namespace molvex::cli
