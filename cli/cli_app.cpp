#include "cli/cli_app.h"

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>

#include "cli/commands.h"

namespace molvex::cli {

namespace {

const char* const kUsage =
    "Usage: molvex-cli COMMAND FILE [options]\n"
    "\n"
    "Commands:\n"
    "  check FILE    read a data table and print a summary of the system\n"
    "  points FILE   list the diagram's equilibrium points\n"
    "  render FILE -o OUT\n"
    "                draw the diagram into a .png, .bmp, .jpg, .svg, .pdf or .emf file\n"
    "  report FILE   print the drawing conditions: version, axes and units,\n"
    "                parameters, phases with log a and their planes\n"
    "Each command lists its options with --help (molvex-cli points --help); every\n"
    "one takes --encoding NAME for a table that is not UTF-8.\n"
    "\n"
    "Exit codes:\n"
    "  0   done (warnings, such as an empty diagram, go to standard error)\n"
    "  1   a file cannot be read or written, standard output included\n"
    "  2   the table or a choice was refused: the reason is printed\n"
    "  64  wrong usage: an unknown command or option, a missing or malformed\n"
    "      value, options that contradict each other, or an axis, parameter or\n"
    "      phase the table does not have\n";

using Command = std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)>;

const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands{
        {"check", RunCheck},
        {"points", RunPoints},
        {"render", RunRender},
        {"report", RunReport},
    };
    return commands;
}

}  // namespace

int UsageError(std::ostream& err, const std::string& problem) {
    if (!problem.empty()) err << "molvex-cli: " << problem << "\n";
    err << kUsage;
    return kExitUsage;
}

bool AsksForHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return UsageError(err, "");
    if (args[0] == "--help" || args[0] == "-h") {
        out << kUsage;
        return kExitOk;
    }
    const auto command = Commands().find(args[0]);
    if (command == Commands().end()) {
        return UsageError(
            err, args[0].starts_with("-")
                     ? "the command comes first, before any option such as '" + args[0] + "'"
                     : "unknown command '" + args[0] + "'");
    }
    const int code =
        command->second(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    // Output that never arrived (a full disk, a closed pipe) is no success.
    out.flush();
    if (code == kExitOk && !out) {
        err << "molvex-cli: cannot write the output\n";
        return kExitFileError;
    }
    return code;
}

}  // namespace molvex::cli
