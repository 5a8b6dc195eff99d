#include "core/stage_pipeline.h"

#include <vector>

#include "core/system_model.h"

namespace molvex {

namespace {

// The set-up a model fresh from the table gets until the axis page has made
// its choices: X the first axis, Y the second, Z the third when there is one,
// no projection axis, no parameters, every selectable phase.
bool UpdateSetUpStages(TMolvexSystem& s) {
    if (s.AxesChanged) s.SetTAxisMode(0);
    if (s.TAxisModeChanged) {
        if (s.Dimension < 2) return false;
        if (!s.SetDisplayAxes(0, 1, s.Dimension == 2 ? -1 : 2, -1)) return false;
    }
    if (s.ParamListChanged) s.UpdateParamCandidates();
    if (s.DispAxesChanged &&
        !s.SetParamAxes(std::vector<bool>(s.ParamCandidateIndex.size(), false))) {
        return false;
    }
    if (s.PhasesChanged) s.UpdatePhaseCandidates();
    if (s.CalcListChanged && !s.RebuildCalcList(std::vector<bool>(s.PhaseListIndex.size(), true))) {
        return false;
    }
    return true;
}

}  // namespace

bool UpdateModelStages(TMolvexSystem& s) {
    if (!UpdateSetUpStages(s)) return false;
    if (s.ConditionsChanged) s.UpdatePhaseEnergies();
    if (s.LayoutChanged) s.UpdateLayout();
    if (s.AnglesChanged) s.UpdateAngles();
    if (s.EnergiesChanged) s.ComputeEquilibria();
    if (s.RetryCalc) s.ComputeEquilibria();
    if (s.ProjectionChanged) s.UpdateProjection();
    if (s.OrderChanged) s.UpdateDrawOrder();
    if (s.ColorsChanged) s.UpdatePhaseColors();
    return true;
}

}  // namespace molvex
