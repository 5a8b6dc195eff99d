// `molvex-cli points FILE [options]`: computes the diagram and lists its
// equilibrium points as the equilibrium point list shows them.
#include <ostream>

#include "cli/cli_app.h"
#include "cli/commands.h"
#include "cli/diagram_options.h"
#include "core/eq_point_table.h"
#include "core/number_text.h"

namespace molvex::cli {

namespace {

const char* const kPointsUsage =
    "Usage: molvex-cli points FILE [options]\n"
    "\n"
    "Lists the equilibrium points of the diagram as comma-separated text: the\n"
    "coordinates on the used axes, then the phases and limit planes that meet.\n"
    "\n"
    "  --tsv                   tab-separated instead of comma-separated\n"
    "  --digits N              significant digits, 1 to 17 (default 5)\n"
    "  --log-a-all             add the log activity of every phase at each point\n";

constexpr int kMaxDigits = 17;

struct PointsOptions {
    std::string File;
    bool Tsv = false;
    bool LogAOfAllPhases = false;
    int Digits = 5;
    DiagramOptions Diagram;
};

int PointsUsageError(std::ostream& err, const std::string& problem) {
    err << "molvex-cli: " << problem << "\n";
    PrintCommandUsage(err, kPointsUsage);
    return kExitUsage;
}

// Reads the arguments; an empty result text means success, otherwise it is the problem.
std::string ParsePointsArguments(const std::vector<std::string>& args, PointsOptions& options) {
    auto points_option = [&options](const std::vector<std::string>& arguments, std::size_t& i,
                                    std::string& problem) {
        const std::string& arg = arguments[i];
        if (arg == "--tsv") {
            options.Tsv = true;
        } else if (arg == "--log-a-all") {
            options.LogAOfAllPhases = true;
        } else if (arg == "--digits") {
            const auto digits =
                i + 1 < arguments.size() ? ParseStrictInteger(arguments[++i]) : std::nullopt;
            if (!digits || *digits < 1 || *digits > kMaxDigits) {
                problem = "--digits takes a number from 1 to 17";
                return OptionParse::Invalid;
            }
            options.Digits = *digits;
        } else {
            return OptionParse::NotMine;
        }
        return OptionParse::Taken;
    };
    return ParseCommandArguments(args, "points", options.Diagram, options.File, points_option);
}

}  // namespace

int RunPoints(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (AsksForHelp(args)) {
        PrintCommandUsage(out, kPointsUsage);
        return kExitOk;
    }
    PointsOptions options;
    if (const std::string problem = ParsePointsArguments(args, options); !problem.empty()) {
        return PointsUsageError(err, problem);
    }
    int exit_code = kExitOk;
    StreamNotifier notifier(err);
    const auto system =
        LoadComputedDiagram(options.File, options.Diagram, notifier, err, exit_code);
    if (!system) return exit_code;
    EqPointTableOptions table;
    table.SignificantDigits = options.Digits;
    table.LogAOfAllPhases = options.LogAOfAllPhases;
    const EqPointTable list = BuildEqPointTable(*system, table);
    // The window shows such cells as NAN; a file of numbers must not carry them.
    if (list.HasUndefinedLogA) {
        err << "molvex-cli: --log-a-all: the log activities are not defined at T = 0 K; "
               "leave the option out or choose a temperature above 0 K\n";
        return kExitRefused;
    }
    out << EqPointTableText(list, options.Tsv ? '\t' : ',', "\n");
    return kExitOk;
}

}  // namespace molvex::cli
