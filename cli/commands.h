// The commands of the command-line tool. Each gets the arguments after its
// name and returns the exit code.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/system_model.h"

namespace molvex::cli {

// Prints the problem and the usage text; returns the usage exit code.
int UsageError(std::ostream& err, const std::string& problem);

// Whether the arguments ask for help: --help or -h anywhere among them, so
// that help comes first even on a command line that is wrong otherwise.
bool AsksForHelp(const std::vector<std::string>& args);

// Reads the data table FILE, decoded from `encoding` (empty for UTF-8). On
// failure prints the reason (the file's, or the reader's message) and sets
// `exit_code`. `seed` starts the random shifts.
std::unique_ptr<SystemModel> LoadTable(const std::string& path, const std::string& encoding,
                                       RandomSeed seed, std::ostream& err, int& exit_code);

int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPoints(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace molvex::cli
