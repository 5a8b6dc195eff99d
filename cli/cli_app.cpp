#include "cli/cli_app.h"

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
    "                (check --help)\n"
    "  points FILE   list the diagram's equilibrium points (points --help)\n"
    "  render FILE -o OUT\n"
    "                draw the diagram into a .png, .bmp, .jpg, .svg, .pdf or .emf file\n"
    "                (render --help)\n"
    "  report FILE   print the drawing conditions: version, axes and units,\n"
    "                parameters, phases with log a and their planes (report --help)\n"
    "\n"
    "Exit codes: 0 done, 1 a file cannot be read or written,\n"
    "2 the table or a choice was refused, 64 wrong usage.\n";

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

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return UsageError(err, "");
    if (args[0] == "--help" || args[0] == "-h") {
        out << kUsage;
        return kExitOk;
    }
    const auto command = Commands().find(args[0]);
    if (command == Commands().end()) return UsageError(err, "unknown command '" + args[0] + "'");
    return command->second(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
}

}  // namespace molvex::cli
