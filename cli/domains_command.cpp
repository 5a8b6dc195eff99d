// `molvex-cli domains FILE [options]`: the region of each phase as the list
// of its vertices, for scripts.
#include <ostream>

#include "cli/cli_app.h"
#include "cli/commands.h"
#include "cli/diagram_options.h"
#include "core/domains.h"

namespace molvex::cli {

namespace {

const char* const kDomainsUsage =
    "Usage: molvex-cli domains FILE [options]\n"
    "\n"
    "Lists, for each phase with a region in the diagram, the vertices of its\n"
    "region: the equilibrium points it takes part in, points on the limit planes\n"
    "included, in the units of the display axes. A projection axis is bounded by\n"
    "its own limits here. CSV (one line per vertex: the phase, then its\n"
    "coordinates) or JSON (the axes with their labels and units, the temperature,\n"
    "the parameters, and each phase with its vertices as arrays of numbers).\n"
    "\n";

// File receives the one positional argument ReadCommandLine fills in; Json stays false, meaning
// CSV, until --format json is given.
struct DomainsOptions {
    std::string File;
    bool Json = false;
    DiagramOptions Diagram;
};

// Maps the --format value to the Json flag: exactly "csv" gives false and "json" gives true. Any
// other text, upper case included, gives nullopt and leaves the problem text untouched, so the
// option's own message "takes csv or json" describes the error.
std::optional<bool> JsonFormat(const std::string& text, std::string&) {
    if (text == "csv") return false;
    if (text == "json") return true;
    return std::nullopt;
}

// --format is placed ahead of the shared diagram options, whose declarations already end with
// --encoding.
CommandOptions DeclareDomainsOptions(DomainsOptions& options) {
    return Concatenated({FormatOption(options.Json)}, DeclareDiagramOptions(options.Diagram));
}

}  // namespace

// Outside the anonymous namespace because the points command declares the same --format option
// over its own Json flag.
CommandOption FormatOption(bool& json) {
    return {{"--format"},
            "csv|json",
            "the output's form (default csv)",
            Stores(json, JsonFormat),
            "takes csv or json"};
}

DeclaredOptions DomainsCommandOptions() { return DeclaredWithOwnValues(DeclareDomainsOptions); }

int RunDomains(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    DomainsOptions options;
    if (const auto stop = ReadCommandLine(args, "domains", kDomainsUsage,
                                          DeclareDomainsOptions(options), options.File, out, err)) {
        return *stop;
    }
    // No option sets this; it is set after the command line is read and before
    // LoadComputedDiagram, so the projection axis is bounded by its limits when the regions are
    // computed.
    options.Diagram.BoundProjection = true;
    int exit_code = kExitOk;
    StreamNotifier notifier(err);
    const auto system =
        LoadComputedDiagram(options.File, options.Diagram, notifier, err, exit_code);
    // LoadComputedDiagram has already printed the reason on err and chosen the exit code.
    if (!system) return exit_code;
    const std::vector<PhaseDomain> domains = PhaseDomains(*system);
    out << (options.Json ? DomainsJson(*system, domains) : DomainsCsv(*system, domains));
    return kExitOk;
}

}  // namespace molvex::cli
