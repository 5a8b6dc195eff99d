// The choices of the axis page and of the controller as command-line options,
// shared by the commands that compute a diagram. Options are read first
// (DeclareDiagramOptions), then applied to a freshly read model in the order the
// main window applies them (LoadDiagram).
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_options.h"
#include "core/diagram_setup.h"
#include "core/notifier.h"
#include "core/system_model.h"

namespace molvex::cli {

// The options: the diagram's choices (--t-axis, --x --y --z --w, --param,
// --no-param, --T, --phases, --log-a, --always-show, --exclude, --cut), the
// axis labels that replace the table's (--label), the axis limits
// (--limits), how phases and texts are drawn (--color, --style,
// --show-label, --font, --font-size), how to read the table (--encoding) and
// how to compute the diagram.
struct DiagramOptions {
    DiagramChoices Choices;
    // AXIS and TEXT of each --label, in the order given.
    std::vector<std::pair<std::string, std::string>> Labels;
    // AXIS and its LOW,HIGH of each --limits, in the order given.
    std::vector<std::pair<std::string, std::array<double, 2>>> Limits;
    // How phases are drawn, as the phase settings tab sets it: PHASE and
    // its value of each --color, --style and --show-label.
    std::vector<std::pair<std::string, PackedColor>> Colors;
    std::vector<std::pair<std::string, DrawStyle>> Styles;
    std::vector<std::pair<std::string, bool>> ShowLabels;
    std::optional<std::string> Font;       // --font NAME, of every text
    std::optional<int> FontSize;           // --font-size PT, of every text
    std::string Encoding;                  // --encoding NAME; empty for UTF-8
    std::optional<std::uint32_t> Seed;     // --seed N
    SearchMode Search = SearchMode::Fast;  // --search reference|fast
    bool Timing = false;                   // --timing
    // Set by the commands that list regions: the projection axis is bounded
    // by its limits (core/domains.h), no option.
    bool BoundProjection = false;
};

// The options, declared once for every command that computes a diagram,
// read into `options`; --encoding comes last.
CommandOptions DeclareDiagramOptions(DiagramOptions& options);

// Reads the data table at `path` in the options' encoding, drawing the random
// shifts from the options' seed, applies the choices as the axis page and the
// controller would, then the labels. On failure prints why and sets
// `exit_code`: 1 for an unreadable file, 2 for a table or a choice the
// program refuses, 64 for a name that does not exist or options that
// contradict each other.
std::unique_ptr<SystemModel> LoadDiagram(const std::string& path, const DiagramOptions& options,
                                         std::ostream& err, int& exit_code);

// Brings the model up to date, as the painter would before drawing. A pass
// that stops on a tie is repeated with new shifts, a few times at most; false
// (with the reason printed) when the model cannot be computed.
bool ComputeDiagram(SystemModel& system, std::ostream& err);

// ComputeDiagram, and with --timing the time it took on `err`, as in
// "compute 2.41 ms" (reading the table and printing are not part of it), and
// on a second line the time of the equilibrium search within it ("search
// 0.83 ms").
bool ComputeDiagram(SystemModel& system, const DiagramOptions& options, std::ostream& err);

// LoadDiagram, then ComputeDiagram, then how the phases and texts are drawn
// (which the computation's colours must not replace), with the computation's messages going to
// `notifier` (which must outlive the model). Null, with `exit_code` set, when
// either step fails. A diagram with nothing inside its box is no failure, but
// a warning on `err` says so.
std::unique_ptr<SystemModel> LoadComputedDiagram(const std::string& path,
                                                 const DiagramOptions& options, Notifier& notifier,
                                                 std::ostream& err, int& exit_code);

// Prints the computation's messages to a stream, one line per message line.
class StreamNotifier : public Notifier {
public:
    explicit StreamNotifier(std::ostream& out) : out_(out) {}
    void Notify(const UserMessage& message) override;

private:
    std::ostream& out_;
};

}  // namespace molvex::cli
