// The one place that brings a model up to date before it is drawn, listed or
// reported: the painter, the command line and the tests all run the same
// stages in the same order. Each stage runs only when its flag says it is
// stale, so a rotation costs a projection and a tree walk, and only energy,
// axis, phase or cut changes run the equilibrium search again.
#pragma once

#include <optional>
#include <string>

#include "core/messages.h"

namespace molvex {

class SystemModel;

// Runs the stale stages in their fixed order: temperature-axis mode, default
// display axes, parameter candidates, parameters (none checked), phase
// candidates, calculation list (every selectable phase), energies, layout,
// angles, the equilibrium computation (again at once when it asks for a
// retry), projection, draw order, colours. The set-up stages run only on a
// model that nobody has set up; a page that made its own choices has cleared
// their flags. Returns false when a stage is refused: then nothing may be
// drawn. When an energy plane of the calculation list is not a finite number
// (an overflow of extreme energies, activities or temperatures), or is so
// large within the limits that the search would overflow, the search does
// not run on it: the previous result is cleared, and NonFiniteResult tells
// why.
bool UpdateModelStages(SystemModel& system);

// Why the diagram cannot be computed in finite numbers: an energy plane of
// the calculation list, or a point or plane of the last pass, that is not a
// finite number. Nothing when every one is. A caller that finds the stages
// still stale after UpdateModelStages asks this first: an overflow is its
// own condition, not a tie between phases.
std::optional<UserMessage> NonFiniteResult(const SystemModel& system);

// Why a diagram could not be computed to the end.
struct ComputeProblem {
    enum class Kind {
        NotSetUp,       // a stage was refused
        Overflow,       // NonFiniteResult: `Overflow` says why
        PersistentTie,  // phases of equal energy stopped every pass
    };
    Kind What = Kind::NotSetUp;
    UserMessage Overflow;
    // In English, on one line.
    std::string Text() const;
};

// Brings the model up to date for drawing, listing or reporting, as the
// painter would; a pass that stops on a tie is repeated with new shifts, a
// few times at most. Nothing when the model is up to date.
std::optional<ComputeProblem> ComputeToTheEnd(SystemModel& system);

}  // namespace molvex
