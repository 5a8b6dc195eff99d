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

}  // namespace

// The report has no options of its own.
DeclaredOptions ReportCommandOptions() { return DeclaredWithOwnValues(DeclareDiagramOptions); }

int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    DiagramOptions options;
    std::string file;
    if (const auto stop = ReadCommandLine(args, "report", kReportUsage,
                                          DeclareDiagramOptions(options), file, out, err)) {
        return *stop;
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
