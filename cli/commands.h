// The commands of the command-line tool. Each gets the arguments after its
// name and returns the exit code.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "core/system_model.h"

namespace molvex::cli {

// Reads a command's arguments: each option into the place it fills, the one
// that is no option into `file`. With --help or -h anywhere among them (so
// that help comes first even on a command line that is wrong otherwise)
// prints `usage` and the options' help instead; on a wrong command line
// prints the problem and where help is to `err`. Returns the exit code to
// stop with, or nothing when the command goes on.
std::optional<int> ReadCommandLine(const std::vector<std::string>& args, const std::string& command,
                                   const char* usage, const CommandOptions& options,
                                   std::string& file, std::ostream& out, std::ostream& err);

// Prints the problem on one line and, on the next, "Try 'molvex-cli COMMAND
// --help'.", as ReadCommandLine does; returns the usage exit code.
int CommandUsageError(std::ostream& err, const std::string& problem, const std::string& command);

// Reads the data table FILE, decoded from `encoding` (empty for UTF-8). On
// failure prints the reason (the file's, or the reader's message) and sets
// `exit_code`. `seed` starts the random shifts.
std::unique_ptr<SystemModel> LoadTable(const std::string& path, const std::string& encoding,
                                       RandomSeed seed, std::ostream& err, int& exit_code);

// A command's options with values of their own for the readers to fill: for
// what needs the declarations rather than a run, such as the check that a
// command's help and its parser agree.
struct DeclaredOptions {
    std::shared_ptr<void> Values;
    CommandOptions Options;
};

template <class Values>
DeclaredOptions DeclaredWithOwnValues(CommandOptions (*declare)(Values&)) {
    auto values = std::make_shared<Values>();
    return {values, declare(*values)};
}

int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPoints(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunDomains(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

DeclaredOptions CheckCommandOptions();
DeclaredOptions PointsCommandOptions();
DeclaredOptions RenderCommandOptions();
DeclaredOptions ReportCommandOptions();
DeclaredOptions ImportCommandOptions();
DeclaredOptions DomainsCommandOptions();

// --format csv|json, for the commands that write data for scripts: sets
// `json` for json.
CommandOption FormatOption(bool& json);

// A command as the tool's usage lists it and runs it.
struct Command {
    const char* Name;
    const char* Arguments;  // "FILE -o OUT"
    const char* Summary;    // broken into lines where the usage breaks them
    int (*Run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    DeclaredOptions (*Options)();
};

// Every command, in the order the usage lists them.
const std::vector<Command>& Commands();

}  // namespace molvex::cli
