// The one place that brings a model up to date before it is drawn, listed or
// reported: the painter, the command line and the tests all run the same
// stages in the same order. Each stage runs only when its flag says it is
// stale, so a rotation costs a projection and a tree walk, and only energy,
// axis, phase or cut changes run the equilibrium search again.
#pragma once

namespace molvex {

class SystemModel;

// Runs the stale stages in their fixed order: temperature-axis mode, default
// display axes, parameter candidates, parameters (none checked), phase
// candidates, calculation list (every selectable phase), energies, layout,
// angles, the equilibrium computation (again at once when it asks for a
// retry), projection, draw order, colours. The set-up stages run only on a
// model that nobody has set up; a page that made its own choices has cleared
// their flags. Returns false when a stage is refused: then nothing may be
// drawn.
bool UpdateModelStages(SystemModel& system);

}  // namespace molvex
