#include "core/stage_pipeline.h"

#include <vector>

#include "core/system_model.h"

namespace molvex {

namespace {

// The set-up a model fresh from the table gets until the axis page has made
// its choices: X the first axis, Y the second, Z the third when there is one,
// no projection axis, no parameters, every selectable phase.
bool UpdateSetUpStages(SystemModel& s) {
    if (s.Stages().AxesChanged) s.SetTemperatureAxisMode(TemperatureAxisMode::None);
    if (s.Stages().TemperatureAxisModeChanged) {
        if (s.Dimension() < 2) return false;
        if (s.SetDisplayAxes(0, 1, s.Dimension() == 2 ? kNoAxis : 2, kNoAxis)) return false;
    }
    if (s.Stages().ParameterListChanged) s.UpdateParameterCandidates();
    if (s.Stages().DisplayAxesChanged &&
        s.SetParameterAxes(std::vector<bool>(s.ParameterCandidates().size(), false))) {
        return false;
    }
    if (s.Stages().PhasesChanged) s.UpdatePhaseCandidates();
    if (s.Stages().CalcListChanged &&
        !s.RebuildCalcList(std::vector<bool>(s.PhaseCandidates().size(), true))) {
        return false;
    }
    return true;
}

}  // namespace

bool UpdateModelStages(SystemModel& s) {
    if (!UpdateSetUpStages(s)) return false;
    if (s.Stages().ConditionsChanged) s.UpdatePhaseEnergies();
    if (s.Stages().LayoutChanged) s.UpdateLayout();
    if (s.Stages().AnglesChanged) s.UpdateAngles();
    if (s.Stages().EnergiesChanged) s.ComputeEquilibria();
    if (s.Stages().RetryPass) s.ComputeEquilibria();
    if (s.Stages().ProjectionChanged) s.UpdateProjection();
    if (s.Stages().OrderChanged) s.UpdateDrawOrder();
    if (s.Stages().ColorsChanged) s.UpdatePhaseColors();
    return true;
}

}  // namespace molvex
