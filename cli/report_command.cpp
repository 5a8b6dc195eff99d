// `molvex-cli report FILE [options]`: prints the drawing conditions of the
// diagram, the report the drawing conditions window shows, so that a script
// can keep it next to a picture drawn with the same options.
#include <ostream>

#include "build_date.h"
#include "cli/cli_app.h"
#include "cli/commands.h"
#include "cli/diagram_options.h"
#include "core/drawing_conditions.h"

namespace molvex::cli {

namespace {

const char* const kReportUsage =
    "Usage: molvex-cli report FILE [options]\n"
    "\n"
    "Prints the drawing conditions: the program's version, the display axes with\n"
    "their units, the parameters with their values, and every phase of the\n"
    "calculation with its log activity and the equation of its plane.\n"
    "\n";

int ReportUsageError(std::ostream& err, const std::string& problem) {
    err << "molvex-cli: " << problem << "\n";
    PrintCommandUsage(err, kReportUsage);
    return kExitUsage;
}

// The report has no options of its own.
OptionParse NoOwnOption(const std::vector<std::string>&, std::size_t&, std::string&) {
    return OptionParse::NotMine;
}

}  // namespace

int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (AsksForHelp(args)) {
        PrintCommandUsage(out, kReportUsage);
        return kExitOk;
    }
    DiagramOptions options;
    std::string file;
    if (const std::string problem =
            ParseCommandArguments(args, "report", options, file, NoOwnOption);
        !problem.empty()) {
        return ReportUsageError(err, problem);
    }
    int exit_code = kExitOk;
    StreamNotifier notifier(err);
    const auto system = LoadComputedDiagram(file, options, notifier, err, exit_code);
    if (!system) return exit_code;
    DrawingConditionsTexts texts;
    texts.VersionLine = "Molvex " MOLVEX_VERSION " (built on " MOLVEX_BUILD_DATE ")";
    for (const std::string& line : DrawingConditionsLines(*system, texts)) out << line << "\n";
    return kExitOk;
}

}  // namespace molvex::cli
