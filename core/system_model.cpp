/*
 * Implements the axes, the phases and the model that owns them. Setters that can refuse check
 * before they store anything, then raise stage flags in the model's stages_ for UpdateModelStages
 * and report a Change through Touch, which TakeChanges hands out. Axes and phases keep a pointer
 * back to their owning model, which holds them by unique_ptr. The set-up steps (display axes,
 * parameter candidates, parameter axes, phase candidates) each clear their own flag and raise the
 * next one's. Computed results live in result_ and are read through the accessors at the end.
 */
#include "core/system_model.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "core/computed_diagram.h"
#include "core/magnitudes.h"
#include "core/reference_lines.h"

namespace molvex {

// The fixed seed when set; otherwise the steady clock's milliseconds cut to 32 bits, so models
// built in the same millisecond draw the same shifts.
std::uint32_t RandomSeed::Value() const {
    if (Fixed) return *Fixed;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// ---------------------------------------------------------------- Axis

Axis::Axis(SystemModel* model) : model_(model) {}

// Puts the value at the end of the range that means the same for each kind: the lower limit of an
// energy, log a or T, and the upper limit of −log a or 1/T (again the smallest a or T). A
// potential takes the middle, 0 V for −2..2.
void Axis::UpdateDefaultValue() {
    switch (type_) {
        case AxisType::EnergyKJ:
        case AxisType::LogA:
        case AxisType::EnergyEV:
        case AxisType::Temperature: value_ = lower_limit_; break;
        case AxisType::MinusLogA:
        case AxisType::InverseTemperature: value_ = upper_limit_; break;
        case AxisType::PotentialV: value_ = (lower_limit_ + upper_limit_) * 0.5; break;
    }
}

// The limits widen to take x, so the value never lies outside them: limits 0..10 and x = 12 give
// 0..12. ConditionsChanged makes the next update recompute the phase energies.
Refusal Axis::SetValue(double x, std::string_view shown) {
    if (auto refusal = CheckMagnitude(QuantityOfAxis(type_), x, shown)) return refusal;
    lower_limit_ = std::min(lower_limit_, x);
    upper_limit_ = std::max(upper_limit_, x);
    value_ = x;
    model_->stages_.ConditionsChanged = true;
    model_->Touch(ChangeOfAxis());
    return std::nullopt;
}

// Both limits are checked before either is stored, so a refusal keeps the old pair. No stage flag
// is raised, and only Undrawn is reported.
Refusal Axis::SetParameterLimits(double lower, double upper) {
    const Quantity quantity = QuantityOfAxis(type_);
    if (auto refusal = CheckMagnitude(quantity, lower)) return refusal;
    if (auto refusal = CheckMagnitude(quantity, upper)) return refusal;
    lower_limit_ = lower;
    upper_limit_ = upper;
    model_->Touch(Change::Undrawn);
    return std::nullopt;
}

// Slots X to W are the display slots. Any other slot, a parameter's or none, reports a parameter
// change.
Change Axis::ChangeOfAxis() const {
    return slot_ >= kSlotX && slot_ <= kSlotW ? Change::DisplayAxes : Change::Parameters;
}

const std::string& Axis::DisplayLabel() const { return show_inverse_ ? inverse_label_ : label_; }

void Axis::SetDisplayLabel(const std::string& text) {
    (show_inverse_ ? inverse_label_ : label_) = text;
    // No picture shows a parameter's label.
    const Change change = ChangeOfAxis();
    model_->Touch(change == Change::Parameters ? Change::Undrawn : change);
}

void Axis::SetShowInverse(bool on) {
    if (on == show_inverse_) return;
    show_inverse_ = on;
    model_->Touch(ChangeOfAxis());
}

// ---------------------------------------------------------------- Phase

Phase::Phase(SystemModel* model)
    : model_(model),
      coefficients_(model->dimension_, 0.0),
      parameter_coefficients_(model->dimension_, 0.0),
      parameter_energy_coefficients_(model->dimension_, 0.0) {
    // The shift is drawn from the model's generator, so each phase built, kept or not, advances
    // the sequence. With a fixed seed, the same order of construction gives the same shifts.
    NewRandomShift();
}

Change Phase::ChangeOfEntry() const {
    switch (kind_) {
        case EntryKind::Chemical: return Change::Phases;
        case EntryKind::UserCutPlane: return Change::CutPlanes;
        case EntryKind::LowerLimit:
        case EntryKind::UpperLimit:
        case EntryKind::FixedPlane: break;
    }
    return Change::DisplayAxes;
}

void Phase::SetName(const std::string& name) {
    name_ = name;
    model_->Touch(ChangeOfEntry());
}

// All three values are checked before any is stored. ConditionsChanged makes the next update
// recompute the phase energies.
Refusal Phase::SetEnergies(double delta_g0, double delta_h0, double delta_s0) {
    if (auto refusal = CheckMagnitude(Quantity::Energy, delta_g0)) return refusal;
    if (auto refusal = CheckDerivedEnergy(delta_h0)) return refusal;
    if (auto refusal = CheckDerivedEnergy(delta_s0)) return refusal;
    delta_g0_ = delta_g0;
    delta_h0_ = delta_h0;
    delta_s0_ = delta_s0;
    model_->stages_.ConditionsChanged = true;
    model_->Touch(ChangeOfEntry());
    return std::nullopt;
}

void Phase::SetAlwaysShow(bool on) {
    if (on == always_show_) return;
    always_show_ = on;
    // EnergiesChanged, not ConditionsChanged, so the phase energies stay and only the equilibrium
    // search runs again. The early return keeps an unchanged setting from causing that.
    model_->stages_.EnergiesChanged = true;
    model_->Touch(ChangeOfEntry());
}

void Phase::SetExcludeFromCalc(bool on) {
    if (on == excluded_from_calc_) return;
    excluded_from_calc_ = on;
    model_->stages_.EnergiesChanged = true;
    model_->Touch(ChangeOfEntry());
}

// Appearance only, like SetStyle and SetColor: no stage flag is raised, so nothing is recomputed.
void Phase::SetShowLabel(bool on) {
    show_label_ = on;
    model_->Touch(ChangeOfEntry());
}

void Phase::SetStyle(DrawStyle style) {
    style_ = style;
    model_->Touch(ChangeOfEntry());
}

void Phase::SetColor(PackedColor color) {
    color_ = color;
    model_->Touch(ChangeOfEntry());
}

namespace {

// The quantity of a trackbar's ends: a phase's log a, or a cut plane's constant.
Quantity TrackbarQuantity(EntryKind kind) {
    return kind == EntryKind::UserCutPlane ? Quantity::CutConstant : Quantity::LogA;
}

}  // namespace

// A lower limit equal to the upper one is moved one below it, so the range never has zero width:
// upper 0 and x = 0 give −1. Undrawn is reported only when the stored value changes.
Refusal Phase::SetLogALowerLimit(double x) {
    if (auto refusal = CheckMagnitude(TrackbarQuantity(kind_), x)) return refusal;
    const double lower = x == log_a_upper_limit_ ? log_a_upper_limit_ - 1 : x;
    if (lower != log_a_lower_limit_) model_->Touch(Change::Undrawn);
    log_a_lower_limit_ = lower;
    return std::nullopt;
}

Refusal Phase::SetLogAUpperLimit(double x) {
    if (auto refusal = CheckMagnitude(TrackbarQuantity(kind_), x)) return refusal;
    // The same rule upward: lower 0 and x = 0 give 1.
    const double upper = x == log_a_lower_limit_ ? log_a_lower_limit_ + 1 : x;
    if (upper != log_a_upper_limit_) model_->Touch(Change::Undrawn);
    log_a_upper_limit_ = upper;
    return std::nullopt;
}

Refusal Phase::SetConstTerm(double x, std::string_view shown) {
    // Limit planes take an axis limit, cut planes their constant: the
    // constant's bound covers both.
    if (auto refusal = CheckMagnitude(Quantity::CutConstant, x, shown)) return refusal;
    // An equal value returns before the flag, so setting the same constant again costs no new
    // search.
    if (x == const_term_) return std::nullopt;
    const_term_ = x;
    model_->stages_.EnergiesChanged = true;
    model_->Touch(ChangeOfEntry());
    return std::nullopt;
}

// Uniform in [−1, 1): a draw of 0.75 gives 0.5.
void Phase::NewRandomShift() { random_shift_ = model_->NextUniform() * 2 - 1; }

// ---------------------------------------------------------------- SystemModel

SystemModel::SystemModel(int dimension, double temperature, RandomSeed seed)
    : dimension_(dimension), result_(std::make_unique<ComputedDiagram>()), random_(seed.Value()) {
    // The reader refuses a temperature out of bounds; a caller that does not
    // gets 0 K for one that is not even a number.
    file_temperature_ = std::isfinite(temperature) ? std::max(temperature, 0.0) : 0.0;
    temperature_ = file_temperature_;
    stages_.ConditionsChanged = temperature_ != 0;
    lowest_temperature_ = file_temperature_;
    highest_temperature_ = file_temperature_ + 500;
    // The body runs after every member is initialised, so random_ is already seeded when these
    // planes draw their shifts.
    for (auto& plane : auxiliary_planes_) plane = std::make_unique<Phase>(this);
    for (int i = 0; i < AxisCount(); ++i) axes_.push_back(std::make_unique<Axis>(this));
    temperature_axis_ = axes_.back().get();
    // Spare 0 fills an unused Z slot and spare 1 an unused W slot in SetDisplayAxes.
    for (auto& spare : spare_axes_) spare = std::make_unique<Axis>(this);
    SetDefaultAngles();
    // Every set-up flag starts raised, so the first update gives a fresh model its default axes,
    // no parameters and every selectable phase.
    stages_.AxesChanged = stages_.TemperatureAxisModeChanged = true;
    stages_.ParameterListChanged = stages_.DisplayAxesChanged = true;
    stages_.PhasesChanged = stages_.CalcListChanged = true;
}

SystemModel::~SystemModel() = default;

// Divides a draw by 2^32, so a 32-bit draw lies in [0, 1).
double SystemModel::NextUniform() { return static_cast<double>(random_()) / 4294967296.0; }

// Size, coefficients and log_a_offset are checked before a phase exists. SetEnergies then checks
// the energies on the new phase, and a refusal there drops it unadded, though its constructor has
// already drawn a shift.
bool SystemModel::AddPhase(const std::string& name, const std::vector<double>& coefficients,
                           double delta_g0, double delta_h0, double delta_s0, double log_a_offset) {
    if (static_cast<int>(coefficients.size()) != dimension_) return false;
    for (double coefficient : coefficients) {
        if (!FitsModel(Quantity::Coefficient, coefficient)) return false;
    }
    if (!FitsModel(Quantity::LogA, log_a_offset)) return false;
    auto phase = std::make_unique<Phase>(this);
    phase->name_ = name;
    phase->coefficients_ = coefficients;
    if (phase->SetEnergies(delta_g0, delta_h0, delta_s0)) return false;
    phase->log_a_offset_ = log_a_offset;
    phases_.push_back(std::move(phase));
    stages_.PhasesChanged = true;
    Touch(Change::Data);
    return true;
}

// Checked like AddPhase, but the line goes to its own list: PhasesChanged stays as it is and the
// phase candidates never include it. A refusal by SetEnergies skips SetLogA and drops the line.
bool SystemModel::AddReferenceLine(const std::string& label,
                                   const std::vector<double>& coefficients, double delta_g0,
                                   double delta_h0, double delta_s0, double log_a) {
    if (static_cast<int>(coefficients.size()) != dimension_) return false;
    for (double coefficient : coefficients) {
        if (!FitsModel(Quantity::Coefficient, coefficient)) return false;
    }
    auto line = std::make_unique<Phase>(this);
    line->name_ = label;
    line->coefficients_ = coefficients;
    line->color_ = kReferenceLineColor;
    if (line->SetEnergies(delta_g0, delta_h0, delta_s0) || line->SetLogA(log_a)) return false;
    reference_lines_.push_back(std::move(line));
    return true;
}

// Only indexes below dimension_ are accepted. Checks run before anything is stored: identical
// limits, each limit's magnitude, then log a axes at 0 K. Limits given in either order are stored
// sorted, so 3 and 1 give 1..3. AxesChanged makes the next update reset the temperature-axis mode.
Refusal SystemModel::SetAxis(int index, AxisType type, const std::string& label,
                             const std::string& composition_label, double lower, double upper) {
    if (index < 0 || index >= dimension_)
        return UserMessage{MessageKind::Error, msg::kDimensionNotSet};
    if (lower == upper) return UserMessage{MessageKind::Error, msg::kIdenticalLimits};
    const Quantity quantity = QuantityOfAxis(type);
    if (auto refusal = CheckMagnitude(quantity, lower)) return refusal;
    if (auto refusal = CheckMagnitude(quantity, upper)) return refusal;
    if (temperature_ == 0 && (type == AxisType::LogA || type == AxisType::MinusLogA))
        return UserMessage{MessageKind::Error, msg::kLogAAxesAtTZero};
    Axis& axis = *axes_[index];
    axis.type_ = type;
    axis.label_ = label;
    axis.composition_label_ = composition_label;
    axis.lower_limit_ = std::min(lower, upper);
    axis.upper_limit_ = std::max(lower, upper);
    axis.UpdateDefaultValue();
    stages_.AxesChanged = true;
    Touch(Change::Data);
    return std::nullopt;
}

void SystemModel::SetDiagramName(const std::string& name) {
    diagram_name_ = name;
    Touch(Change::Data);
}

void SystemModel::SetTemperatureDependent(bool on) {
    temperature_dependent_ = on;
    Touch(Change::Data);
}

Refusal SystemModel::SetTemperatureRange(double lowest, double highest) {
    // The range a new model starts with (the file's temperature + 500 K) may
    // pass the bound a little; it stays acceptable as it is.
    auto check = [](double kelvin, double current) -> Refusal {
        if (kelvin == current) return std::nullopt;
        return CheckMagnitude(Quantity::Temperature, kelvin);
    };
    if (auto refusal = check(lowest, lowest_temperature_)) return refusal;
    if (auto refusal = check(highest, highest_temperature_)) return refusal;
    lowest_temperature_ = lowest;
    highest_temperature_ = highest;
    Touch(Change::Undrawn);
    return std::nullopt;
}

// X and Y always take part; Z and W only with an index of 0 or more, so two unused slots never
// count as the same axis. {0, 1, −1, −1} passes, while {0, 1, 1, −1} is a duplicate.
bool SystemModel::HasDuplicateAxes(const std::array<int, 4>& indexes) const {
    for (int a = 0; a < kDisplaySlots; ++a) {
        for (int b = a + 1; b < kDisplaySlots; ++b) {
            const bool a_takes_part = a < kSlotZ || indexes[a] >= 0;
            const bool b_takes_part = b < kSlotZ || indexes[b] >= 0;
            if (a_takes_part && b_takes_part && indexes[a] == indexes[b]) return true;
        }
    }
    return false;
}

// Every axis loses its slot first, which also drops any earlier parameter choice. An unused Z or W
// gets a spare axis reset to −1..1, so each of the four display slots holds an axis. A diagram
// without Z is shown from the top. DisplayAxesChanged stays raised, so parameters are chosen next.
Refusal SystemModel::SetDisplayAxes(int x, int y, int z, int w) {
    const std::array<int, 4> indexes{x, y, z, w};
    if (HasDuplicateAxes(indexes))
        return UserMessage{MessageKind::Warning, msg::kSameAxisTwice, {}};
    display_axis_index_ = indexes;
    for (auto& axis : axes_) axis->slot_ = kNoSlot;
    for (int slot = 0; slot < kDisplaySlots; ++slot) {
        if (indexes[slot] != kNoAxis) axes_[indexes[slot]]->slot_ = slot;
    }
    display_slot_used_ = {true, true, z != kNoAxis, w != kNoAxis};
    for (int slot = 0; slot < kDisplaySlots; ++slot) {
        if (indexes[slot] == kNoAxis) {
            Axis* spare = spare_axes_[slot == kSlotZ ? 0 : 1].get();
            spare->lower_limit_ = -1;
            spare->upper_limit_ = 1;
            display_axes_[slot] = spare;
        } else {
            display_axes_[slot] = axes_[indexes[slot]].get();
        }
    }
    AutoZoom();
    SetTopView(!display_slot_used_[kSlotZ]);
    UpdateParameterCandidates();
    stages_.TemperatureAxisModeChanged = false;
    stages_.DisplayAxesChanged = true;
    Touch(Change::SetUp);
    return std::nullopt;
}

void SystemModel::UpdateParameterCandidates() {
    parameter_candidates_.clear();
    // Each axis outside the display slots is a candidate; index dimension_ is one only when the
    // model has a temperature axis.
    const int last_candidate = HasTemperatureAxis() ? dimension_ : dimension_ - 1;
    for (int i = 0; i <= last_candidate; ++i) {
        if (axes_[i]->slot_ == kNoSlot) parameter_candidates_.push_back(i);
    }
    stages_.ParameterListChanged = false;
    stages_.DisplayAxesChanged = true;
}

Refusal SystemModel::SetParameterAxes(const std::vector<bool>& checked) {
    // checked needs one entry per candidate row; a list built against older candidates is refused.
    if (checked.size() != parameter_candidates_.size()) {
        return UserMessage{MessageKind::Error, msg::kSetUpOutOfDate, {}};
    }
    // The index table holds at most kMaxParamAxes entries; further checked
    // candidates are left out rather than written past its end.
    std::vector<int> chosen;
    for (std::size_t row = 0; row < checked.size(); ++row) {
        if (checked[row] && chosen.size() < static_cast<std::size_t>(kMaxParamAxes)) {
            chosen.push_back(parameter_candidates_[row]);
        }
    }
    // A temperature axis must either sit on a display slot or be a chosen parameter; otherwise
    // nothing is stored.
    const bool temperature_chosen =
        std::find(chosen.begin(), chosen.end(), dimension_) != chosen.end();
    const bool temperature_shown =
        temperature_axis_->slot_ >= kSlotX && temperature_axis_->slot_ <= kSlotW;
    if (HasTemperatureAxis() && !temperature_shown && !temperature_chosen) {
        return UserMessage{MessageKind::Warning, msg::kTempAxisMustBeUsed, {}};
    }
    // Clearing every candidate's slot drops the previous parameter choice before the new one is
    // marked.
    for (int index : parameter_candidates_) axes_[index]->slot_ = kNoSlot;
    parameter_axes_.clear();
    parameter_axis_indexes_ = chosen;
    for (int index : chosen) {
        axes_[index]->slot_ = kParameterSlot;
        parameter_axes_.push_back(axes_[index].get());
    }
    UpdatePhaseCandidates();
    stages_.DisplayAxesChanged = false;
    stages_.CalcListChanged = true;
    Touch(Change::SetUp);
    return std::nullopt;
}

// A phase is selectable when each axis with a nonzero coefficient is displayed or a parameter, and
// at least one of them is displayed. Coefficients {1, 0, 2} with axis 0 on X and axis 2 a
// parameter pass; with axis 2 unused they fail. All-zero coefficients never pass.
void SystemModel::UpdatePhaseCandidates() {
    phase_candidates_.clear();
    for (int p = 0; p < static_cast<int>(phases_.size()); ++p) {
        const Phase& phase = *phases_[p];
        bool selectable = false;
        for (int i = 0; i < dimension_; ++i) {
            if (phase.coefficients_[i] == 0) continue;
            const int slot = axes_[i]->slot_;
            if (slot == kNoSlot) {
                selectable = false;
                break;
            }
            if (slot <= kSlotW) selectable = true;
        }
        if (selectable) phase_candidates_.push_back(p);
    }
    stages_.PhasesChanged = false;
    stages_.CalcListChanged = true;
}

// Only the set-up flags count; stale energies, layout or colours do not make a model unready.
bool SystemModel::IsReady() const {
    return !(stages_.AxesChanged || stages_.TemperatureAxisModeChanged ||
             stages_.ParameterListChanged || stages_.DisplayAxesChanged || stages_.PhasesChanged ||
             stages_.CalcListChanged);
}

void SystemModel::SetStyle(const DrawingStyle& style) {
    // An equal style changes nothing. ColorsChanged is raised only when the component colours
    // differ.
    if (style == style_) return;
    if (style.ComponentColors != style_.ComponentColors) stages_.ColorsChanged = true;
    style_ = style;
    Touch(Change::Style);
}

// Hands out the changes gathered since the last call and leaves an empty set.
ChangeSet SystemModel::TakeChanges() { return std::exchange(changes_, ChangeSet{}); }

void SystemModel::SetComponentColor(int index, PackedColor color) {
    // Out-of-range indexes are ignored. Going through SetStyle raises ColorsChanged only for a
    // different colour.
    if (index < 0 || index >= kDisplaySlots) return;
    DrawingStyle style = style_;
    style.ComponentColors[index] = ColorToRgb(color);
    SetStyle(style);
}

const EquilibriumPointOwnerList& SystemModel::Points() const { return result_->Points; }
const EquilibriumLineOwnerList& SystemModel::Lines() const { return result_->Lines; }
const EquilibriumPlaneOwnerList& SystemModel::Planes() const { return result_->Planes; }
const BspPieceOwnerList& SystemModel::BspPieces() const { return result_->BspPieces; }
const BspPieceList& SystemModel::DrawOrder() const { return result_->DrawOrder; }
std::size_t SystemModel::KeptBspPieces() const { return result_->KeptBspPieces; }
const std::vector<int>& SystemModel::SegmentOrder() const { return result_->SegmentOrder; }

int DisplayableAxisCount(const SystemModel& model) {
    return model.Dimension() + (model.HasTemperatureAxis() ? 1 : 0);
}

// Dimension 2 with a temperature axis gives {0, 1, 2, none}, with temperature on Z. Dimension 2
// without one gives no Z.
std::array<int, kDisplaySlots> DefaultDisplayAxes(const SystemModel& model) {
    // The temperature axis comes last in the list of displayable axes.
    if (model.HasTemperatureAxis()) return {0, 1, DisplayableAxisCount(model) - 1, kNoAxis};
    return {0, 1, DisplayableAxisCount(model) >= 3 ? 2 : kNoAxis, kNoAxis};
}

}  // namespace molvex
