// `molvex-cli check FILE`: reads a data table and prints what the model holds.
#include <ostream>
#include <string>

#include "cli/cli_app.h"
#include "cli/commands.h"
#include "cli/table_encoding.h"
#include "core/data_file.h"
#include "core/data_table.h"
#include "core/number_text.h"

namespace molvex::cli {

namespace {

// Printed by ReadCommandLine, followed by the options' help, when --help or -h appears anywhere
// among the check command's arguments.
const char* const kCheckUsage =
    "Usage: molvex-cli check FILE [options]\n"
    "\n"
    "Reads a data table and prints what the program makes of it: the dimension,\n"
    "the temperature and whether the data depend on it, the caption, each axis\n"
    "with its type and limits, and the phases. The table's own messages go to\n"
    "standard error, each followed by the line and field where it was found;\n"
    "warnings (\"molvex-cli: warning: ...\") leave the table read and the exit code 0.\n"
    "\n";

// The table's encoding is all check can be told.
CommandOptions DeclareCheckOptions(std::string& encoding) { return {EncodingOption(encoding)}; }

// The name the summary prints for an axis type. The array is indexed by the enum's integer value,
// so its entries must follow AxisType's declaration order and count kAxisTypeCount.
const char* AxisTypeName(AxisType type) {
    static const char* const names[kAxisTypeCount] = {
        "Energy [kJ]", "log a", "-log a", "Potential [V]", "Energy [eV]", "T [K]", "1/T [1/K]"};
    return names[static_cast<int>(type)];
}

// One line each for dimension, temperature, temperature dependence and caption, then one line per
// axis numbered from 1 instead of 0, then the phase count and each phase name indented by two
// spaces.
void PrintSummary(const SystemModel& system, std::ostream& out) {
    out << "Dimension: " << system.Dimension() << "\n"
        << "Temperature: " << FormatGeneral(system.Temperature()) << " K\n"
        << "Tvariability: "
        << (system.IsTemperatureDependent() ? "temperature-dependent data" : "none") << "\n"
        << "Caption: " << system.DiagramName() << "\n";
    // Only the first Dimension() axes are printed.
    for (int i = 0; i < system.Dimension(); ++i) {
        const Axis& axis = *system.Axes()[i];
        out << "Axis " << i + 1 << ": " << axis.Label() << " (" << AxisTypeName(axis.Type())
            << ") from " << FormatGeneral(axis.LowerLimit()) << " to "
            << FormatGeneral(axis.UpperLimit()) << "\n";
    }
    out << "Phases: " << system.Phases().size() << "\n";
    for (const auto& phase : system.Phases()) out << "  " << phase->Name() << "\n";
}

}  // namespace

// Reads the bytes, decodes them from the named encoding, splits the text into rows and reads those
// rows into a model, with `seed` starting the random shifts.
std::unique_ptr<SystemModel> LoadTable(const std::string& path, const std::string& encoding,
                                       RandomSeed seed, std::ostream& err, int& exit_code) {
    const FileBytes file = ReadFileBytes(path);
    // A file that cannot be read stops here with exit code 1, before anything is decoded or read.
    if (!file.Ok) {
        err << "molvex-cli: cannot read " << path << ": " << file.Error << "\n";
        exit_code = kExitFileError;
        return nullptr;
    }
    const std::string text = DecodeTable(file.Bytes, encoding, path, err);
    DataTableResult result = ReadDataTable(SplitDataFile(text).Rows, seed);
    // The message as the program words it, then where it was found on the
    // lines below. Beside a model the messages are warnings: the table was read.
    for (const UserMessage& message : result.Messages) {
        // With a model the messages are printed as warnings. Without one they appear as the reader
        // words them, and the refusal sets the exit code.
        err << (result.System ? "molvex-cli: warning: " : "") << message.EnglishWithDetails()
            << "\n";
    }
    // On success `exit_code` is left as the caller set it, so the caller must start it at kExitOk,
    // as RunCheck does.
    if (!result.System) exit_code = kExitRefused;
    return std::move(result.System);
}

DeclaredOptions CheckCommandOptions() { return DeclaredWithOwnValues(DeclareCheckOptions); }

int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file, encoding;
    if (const auto stop = ReadCommandLine(args, "check", kCheckUsage, DeclareCheckOptions(encoding),
                                          file, out, err)) {
        return *stop;
    }
    int exit_code = kExitOk;
    // The default seed makes the same table give the same summary on every run.
    const auto system = LoadTable(file, encoding, RandomSeed::Of(kDefaultSeed), err, exit_code);
    // The exit code is the one LoadTable set: 1 for an unreadable file, 2 for a refused table.
    if (!system) return exit_code;
    PrintSummary(*system, out);
    return kExitOk;
}

}  // namespace molvex::cli
