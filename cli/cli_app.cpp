/*
 * Dispatches the tool's command line: Run handles no arguments, help and --version itself, looks
 * up the first argument by exact name in the table Commands returns, and passes the remaining
 * arguments to that command's Run. Each command calls ReadCommandLine with its own usage text and
 * option list, which prints help when asked or the parse problem otherwise. The tool's usage is
 * built from the same command table, so each command listed in the table appears there. After a
 * command returns, Run flushes standard output and reports a failed write as a file error.
 */
#include "cli/cli_app.h"

#include <algorithm>
#include <ostream>

#include "cli/commands.h"

namespace molvex::cli {

namespace {

// The usage opens with this text, then lists the commands between it and kUsageTail.
const char* const kUsageHead =
    "Usage: molvex-cli COMMAND FILE [options]\n"
    "  or:  molvex-cli --version\n"
    "\n"
    "Commands:\n";

const char* const kUsageTail =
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

// The tool's usage: the commands listed between its head and its tail.
std::string Usage() {
    // Each command's left column is its name and arguments. With a width of 14, "check FILE" (10
    // characters) is padded to the column, while "render FILE -o OUT" (18) puts its summary on the
    // next line, indented by 16 spaces.
    std::vector<std::pair<std::string, std::string>> commands;
    for (const Command& command : Commands()) {
        commands.emplace_back(std::string(command.Name) + " " + command.Arguments, command.Summary);
    }
    constexpr std::size_t kCommandWidth = 14;
    return kUsageHead + HelpColumns(commands, kCommandWidth) + kUsageTail;
}

// Both the long and the short form count as a request for help.
bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// The GNU form, which packaging tools read: the program, its package, the version.
const char* const kVersionLine = "molvex-cli (Molvex) " MOLVEX_VERSION "\n";

// Without a command, the whole usage; with a wrong one, the reason and where
// help is.
int UsageError(std::ostream& err, const std::string& problem) {
    // An empty problem means no arguments were given, so the whole usage is printed, on standard
    // error and with exit code 64.
    if (problem.empty()) {
        err << Usage();
    } else {
        err << "molvex-cli: " << problem << "\nTry 'molvex-cli --help'.\n";
    }
    return kExitUsage;
}

}  // namespace

// Built once, on the first call. The order is the order of the usage. Each entry pairs the
// command's Run with the factory of its option declarations.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands{
        {"check", "FILE", "read a data table and print a summary of the system", RunCheck,
         CheckCommandOptions},
        {"points", "FILE", "list the diagram's equilibrium points", RunPoints,
         PointsCommandOptions},
        {"render", "FILE -o OUT",
         "draw the diagram into a .png, .bmp, .jpg, .svg, .pdf or .emf file", RunRender,
         RenderCommandOptions},
        {"report", "FILE",
         "print the drawing conditions: version, axes and units,\n"
         "parameters, phases with log a and their planes",
         RunReport, ReportCommandOptions},
        {"import", "FILE",
         "make a data table of computed entries (JSON or CSV, energies\n"
         "in eV)",
         RunImport, ImportCommandOptions},
        {"domains", "FILE", "list the vertices of each phase's region (csv or json)", RunDomains,
         DomainsCommandOptions},
    };
    return commands;
}

std::optional<int> ReadCommandLine(const std::vector<std::string>& args, const std::string& command,
                                   const char* usage, const CommandOptions& options,
                                   std::string& file, std::ostream& out, std::ostream& err) {
    // Help is checked before parsing, so help is printed even when the rest of the command line is
    // wrong; it goes to standard output with exit code 0.
    if (std::any_of(args.begin(), args.end(), IsHelp)) {
        out << usage << OptionsHelp(options);
        return kExitOk;
    }
    const std::string problem = ParseCommandLine(args, command, options, file);
    // No value means the arguments parsed and the command goes on.
    if (problem.empty()) return std::nullopt;
    return CommandUsageError(err, problem, command);
}

int CommandUsageError(std::ostream& err, const std::string& problem, const std::string& command) {
    err << "molvex-cli: " << problem << "\nTry 'molvex-cli " << command << " --help'.\n";
    return kExitUsage;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // No command at all: the full usage on standard error and exit code 64.
    if (args.empty()) return UsageError(err, "");
    if (IsHelp(args[0])) {
        out << Usage();
        return kExitOk;
    }
    if (args[0] == "--version") {
        out << kVersionLine;
        return kExitOk;
    }
    // Only the first argument is matched, by exact name. An option given before the command gets
    // its own message rather than "unknown command".
    const auto command = std::find_if(Commands().begin(), Commands().end(),
                                      [&args](const Command& c) { return c.Name == args[0]; });
    if (command == Commands().end()) {
        return UsageError(
            err, args[0].starts_with("-")
                     ? "the command comes first, before any option such as '" + args[0] + "'"
                     : "unknown command '" + args[0] + "'");
    }
    // The command receives its arguments without its own name.
    const int code = command->Run(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    // Output that never arrived (a full disk, a closed pipe) is no success.
    out.flush();
    // Only a success is turned into a file error, so a command's own failure code is kept.
    if (code == kExitOk && !out) {
        err << "molvex-cli: cannot write the output\n";
        return kExitFileError;
    }
    return code;
}

}  // namespace molvex::cli
