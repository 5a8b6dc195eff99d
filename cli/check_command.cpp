// `molvex-cli check FILE`: reads a data table and prints what the model holds.
#include <ostream>

#include "cli/cli_app.h"
#include "cli/commands.h"
#include "core/data_file.h"
#include "core/data_table.h"
#include "core/number_text.h"

namespace molvex::cli {

namespace {

const char* AxisTypeName(int type) {
    static const char* const names[] = {"Energy [kJ]", "log a", "-log a",   "Potential [V]",
                                        "Energy [eV]", "T [K]", "1/T [1/K]"};
    return type >= 0 && type <= 6 ? names[type] : "unknown";
}

void PrintSummary(const TMolvexSystem& system, std::ostream& out) {
    out << "Dimension: " << system.Dimension << "\n"
        << "Temperature: " << FormatGeneral(system.T) << " K\n"
        << "Tvariability: " << (system.TVariable ? "temperature-dependent data" : "none") << "\n"
        << "Caption: " << system.DiagramName << "\n";
    for (int i = 0; i < system.Dimension; ++i) {
        const TAxis& axis = *system.pAxis[i];
        out << "Axis " << i + 1 << ": " << axis.Label << " (" << AxisTypeName(axis.AxisType)
            << ") from " << FormatGeneral(axis.LowerLimit) << " to "
            << FormatGeneral(axis.UpperLimit) << "\n";
    }
    out << "Phases: " << system.pChemPhase.size() << "\n";
    for (const auto& phase : system.pChemPhase) out << "  " << phase->Name << "\n";
}

}  // namespace

std::unique_ptr<TMolvexSystem> LoadTable(const std::string& path, std::ostream& err,
                                         int& exitCode) {
    const FileBytes file = ReadFileBytes(path);
    if (!file.Ok) {
        err << "molvex-cli: cannot read " << path << ": " << file.Error << "\n";
        exitCode = kExitFileError;
        return nullptr;
    }
    DataTableResult result = ReadDataTable(SplitDataFile(file.Bytes).Rows);
    for (const UserMessage& message : result.Messages) err << message.English() << "\n";
    if (!result.System) exitCode = kExitRefused;
    return std::move(result.System);
}

int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return UsageError(err, "check needs exactly one FILE");
    int exitCode = kExitOk;
    const auto system = LoadTable(args[0], err, exitCode);
    if (!system) return exitCode;
    PrintSummary(*system, out);
    return kExitOk;
}

}  // namespace molvex::cli
