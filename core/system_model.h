// The model of one chemical system, with one boundary for every view that
// reads or changes it. It holds
//   - the chemical data: the composition axes and the phases with their
//     standard data (Axis, Phase);
//   - the diagram set-up: the temperature-axis mode, the display and
//     parameter axes, the phase selection, the calculation list and the cut
//     planes;
//   - the computed result: points, lines, planes, polygons and the BSP tree
//     (behind a private implementation, core/computed_diagram.h);
//   - the view (ViewState) and the drawing style (DrawingStyle).
// Every datum is private. Setters store a value and mark the stages its change
// makes stale; UpdateModelStages (core/stage_pipeline.h) brings the stale
// stages up to date, in a fixed order, before anything is drawn. No caller
// raises a stage flag itself.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/bsp.h"
#include "core/change_set.h"
#include "core/eq_geometry.h"
#include "core/equilibrium.h"
#include "core/messages.h"

namespace molvex {

class SystemModel;
class Phase;
class Axis;
class Notifier;
class Canvas;
struct ComputedDiagram;
class EquilibriumRecorder;
struct ModelTestAccess;

using PhaseList = std::vector<Phase*>;  // refers
using AxisList = std::vector<Axis*>;    // refers
using PhaseOwnerList = std::vector<std::unique_ptr<Phase>>;
// A list of entries to read: the model's lists hand out only this, and an
// entry is changed through the model's own accessors (PhaseAt,
// DiagramPhaseAt, CalcListAt), which a window calls inside an edit.
using PhaseView = std::span<const Phase* const>;
// The same for a list the model owns: its entries as const Phase*. Written
// by hand rather than as a ranges adaptor, which not every compiler we build
// with (clang 14 on this library) accepts.
class OwnedPhaseView {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const Phase*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = const Phase*;

        Iterator() = default;
        explicit Iterator(PhaseOwnerList::const_iterator at) : at_(at) {}
        const Phase* operator*() const { return at_->get(); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        PhaseOwnerList::const_iterator at_;
    };

    explicit OwnedPhaseView(const PhaseOwnerList& list) : list_(&list) {}
    Iterator begin() const { return Iterator(list_->begin()); }
    Iterator end() const { return Iterator(list_->end()); }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    const Phase* operator[](std::size_t i) const { return (*list_)[i].get(); }

private:
    const PhaseOwnerList* list_;
};
using AxisOwnerList = std::vector<std::unique_ptr<Axis>>;

// A colour as one number: red + 256 × green + 65536 × blue.
using PackedColor = std::uint32_t;
struct Rgb {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
constexpr PackedColor MakeColor(int red, int green, int blue) {
    return static_cast<PackedColor>(red) | static_cast<PackedColor>(green) << 8 |
           static_cast<PackedColor>(blue) << 16;
}
constexpr Rgb ColorToRgb(PackedColor color) {
    return {static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>(color >> 8 & 0xFF),
            static_cast<std::uint8_t>(color >> 16 & 0xFF)};
}

// The quantity an axis measures, and so its unit. The numbers are the data
// table's and the stored settings' codes.
enum class AxisType : int {
    EnergyKJ = 0,            // chemical potential in kJ/mol
    LogA = 1,                // log activity
    MinusLogA = 2,           // −log activity (pH-like)
    PotentialV = 3,          // electrode potential in volts
    EnergyEV = 4,            // chemical potential in eV
    Temperature = 5,         // T in kelvin
    InverseTemperature = 6,  // 1/T
};
inline constexpr int kAxisTypeCount = 7;

// Whether the temperature is an axis of the diagram (shown or held as a
// parameter), and in which form.
enum class TemperatureAxisMode { None, Temperature, InverseTemperature };

// What an entry of the calculation list is.
enum class EntryKind { Chemical, LowerLimit, UpperLimit, FixedPlane, UserCutPlane };

// How a phase's region is drawn.
enum class DrawStyle { Paint, Frame, Invisible };

// Display slots of the four display axes.
inline constexpr int kSlotX = 0;
inline constexpr int kSlotY = 1;
inline constexpr int kSlotZ = 2;
inline constexpr int kSlotW = 3;  // the projection axis
inline constexpr int kDisplaySlots = 4;

// Where an axis takes part: a display slot, the parameters, or nowhere.
inline constexpr int kNoSlot = -1;
inline constexpr int kParameterSlot = 4;

// A display slot's axis index before the axis page has chosen one, and the
// choice of no axis for Z or W.
inline constexpr int kAxisNotChosen = -2;
inline constexpr int kNoAxis = -1;

// R ln 10 / 1000: kJ/mol per unit of log a per kelvin.
inline constexpr double kLogAEnergyPerKelvin = 0.019144779;
inline constexpr double kKJPerEV = 96.48533814720264;
inline constexpr double kKJPerVolt = -96.4853399;
// Colour weight of a 1/T axis.
inline constexpr double kInverseTemperatureColorWeight = 0.002;
inline constexpr double kDegreesToRadians = 0.017453292519943295;
// The largest number of composition axes a table may declare.
inline constexpr int kMaxDimension = 256;
inline constexpr int kMaxParamAxes = 256;
// The temperature used for 1/T limits: a reciprocal axis cannot reach 0 K.
inline constexpr double kLowestReciprocalTemperature = 1.0;

// Nothing when a set-up step was accepted; otherwise the message the user
// sees, and the model is as it was.
using Refusal = std::optional<UserMessage>;

// Of several steps' refusals, the first is the one told: keeps `next` when
// `first` holds none yet.
inline void KeepFirstRefusal(Refusal& first, Refusal next) {
    if (!first) first = std::move(next);
}

// Where the model's random shifts come from: the clock (a new diagram every
// run differs in the last bits of its tie-breaking shifts) or a fixed seed
// (tests, scripts).
struct RandomSeed {
    std::optional<std::uint32_t> Fixed;
    static RandomSeed Clock() { return {}; }
    static RandomSeed Of(std::uint32_t seed) { return {seed}; }
    std::uint32_t Value() const;
};

class Axis {
public:
    explicit Axis(SystemModel* model);

    const std::string& Label() const { return label_; }
    const std::string& InverseLabel() const { return inverse_label_; }
    const std::string& CompositionLabel() const { return composition_label_; }
    // The label shown on the diagram: the inverse label when the axis shows
    // reciprocals.
    const std::string& DisplayLabel() const;
    AxisType Type() const { return type_; }
    double LowerLimit() const { return lower_limit_; }
    double UpperLimit() const { return upper_limit_; }
    // The value of a parameter axis.
    double Value() const { return value_; }
    // The display slot (kSlotX..kSlotW), kParameterSlot or kNoSlot.
    int Slot() const { return slot_; }
    bool ShowsInverse() const { return show_inverse_; }
    // The label and type before the last ChangeType.
    const std::string& PreviousLabel() const { return previous_label_; }
    AxisType PreviousType() const { return previous_type_; }

    // A parameter's value; the limits widen to take it. A value outside the
    // bound of the axis's quantity (core/magnitudes.h) is refused with the
    // message that says so, naming it as `shown` (the text the user typed)
    // or, without one, as the program prints numbers; nothing changes. The
    // same holds for the other value setters of the model that return a
    // Refusal.
    Refusal SetValue(double x, std::string_view shown = {});
    // The range of a parameter's trackbar. Nothing computed depends on it, so
    // no stage becomes stale.
    Refusal SetParameterLimits(double lower, double upper);
    void SetDisplayLabel(const std::string& text);
    void SetShowInverse(bool on);
    // Converts the limits and the value into another unit, relabelling
    // log and RTln axes as the conversion does.
    void ChangeType(AxisType new_type);

private:
    friend class SystemModel;
    friend class Phase;
    friend struct ModelTestAccess;  // tests of values the setters refuse
    void UpdateDefaultValue();
    // What a change of this axis touches: a display axis or a parameter.
    Change ChangeOfAxis() const;

    SystemModel* model_;
    std::string label_;
    std::string inverse_label_;
    std::string composition_label_;
    std::string previous_label_;
    AxisType type_ = AxisType::LogA;
    AxisType previous_type_ = AxisType::EnergyKJ;
    double lower_limit_ = 0;
    double upper_limit_ = 0;
    double value_ = 0;
    int slot_ = kNoSlot;
    bool show_inverse_ = false;
};

// An entry of the calculation list: a chemical phase of the table, or one of
// the limit and cut planes the model adds around them. Each is the plane
// c·μ = E of its coefficients on the display axes and its constant term.
class Phase {
public:
    explicit Phase(SystemModel* model);

    const std::string& Name() const { return name_; }
    EntryKind Kind() const { return kind_; }
    // Composition coefficients, one per component.
    const std::vector<double>& Coefficients() const { return coefficients_; }
    // Standard data (kJ/mol, kJ/(mol K)) and the activity.
    double DeltaG0() const { return delta_g0_; }
    double DeltaH0() const { return delta_h0_; }
    double DeltaS0() const { return delta_s0_; }
    double DeltaG() const { return delta_g_; }
    double LogA() const { return log_a_; }
    double LogAOffset() const { return log_a_offset_; }
    // The range of the log-activity trackbar (for a cut plane: of its constant).
    double LogALowerLimit() const { return log_a_lower_limit_; }
    double LogAUpperLimit() const { return log_a_upper_limit_; }
    bool AlwaysShow() const { return always_show_; }
    bool ExcludedFromCalc() const { return excluded_from_calc_; }
    bool ShowLabel() const { return show_label_; }
    DrawStyle Style() const { return style_; }
    PackedColor Color() const { return color_; }
    // The plane: coefficients on the display axes X, Y, Z, W (as compositions
    // and as energies) and on the parameter axes, and the constant term.
    const std::array<double, 4>& DisplayCoefficients() const { return display_coefficients_; }
    const std::array<double, 4>& DisplayEnergyCoefficients() const {
        return display_energy_coefficients_;
    }
    const std::vector<double>& ParameterCoefficients() const { return parameter_coefficients_; }
    const std::vector<double>& ParameterEnergyCoefficients() const {
        return parameter_energy_coefficients_;
    }
    double ConstTerm() const { return const_term_; }
    double RandomShift() const { return random_shift_; }
    // The constant term with the random shift that keeps exact ties away.
    double ShiftedConstTerm() const;
    // The equilibria of the last pass this entry takes part in.
    const EquilibriumPointList& Points() const { return points_; }
    const EquilibriumPlaneList& Planes() const { return planes_; }
    // Where its label goes: the mean of its points.
    const std::array<double, 4>& LabelPosition() const { return label_position_; }
    // log a of the phase at a point of the diagram.
    double LogAAtPoint(const std::array<double, 4>& p) const;

    void SetName(const std::string& name);
    Refusal SetEnergies(double delta_g0, double delta_h0, double delta_s0);
    // New standard data for a phase of the diagram: its energy (DeltaG, the
    // plane) follows at once, as after SetLogA.
    Refusal ChangeEnergies(double delta_g0, double delta_h0, double delta_s0);
    Refusal SetLogA(double x, std::string_view shown = {});
    // The log activity that gives this dG at the present temperature
    // (refused at 0 K, where no activity changes an energy).
    Refusal SetDeltaG(double x, std::string_view shown = {});
    void SetAlwaysShow(bool on);
    void SetExcludeFromCalc(bool on);
    void SetShowLabel(bool on);
    void SetStyle(DrawStyle style);
    void SetColor(PackedColor color);
    Refusal SetLogALowerLimit(double x);
    Refusal SetLogAUpperLimit(double x);
    // The constant term of a limit or cut plane.
    Refusal SetConstTerm(double x, std::string_view shown = {});

private:
    friend class SystemModel;
    friend class EquilibriumRecorder;
    friend struct ModelTestAccess;  // tests that build states no pass produces
    void NewRandomShift();
    // What a change of this entry touches: a phase, a cut plane or a display
    // axis's limit plane.
    Change ChangeOfEntry() const;
    void UpdateEnergy();
    // SetLogA for a log a the model computed: held only to what the model
    // itself needs (FitsModel), as a computed value may round below an
    // input's smallest size.
    Refusal StoreLogA(double x);
    void UpdateColor();
    void ComputeLabelPosition();
    double EnergyCoefficient(AxisType type, double coefficient, double current) const;

    SystemModel* model_;
    std::string name_;
    EntryKind kind_ = EntryKind::Chemical;
    std::vector<double> coefficients_;
    double delta_g0_ = 0, delta_h0_ = 0, delta_s0_ = 0;
    double delta_g_ = 0;
    double log_a_ = 0;
    double log_a_offset_ = 0;
    double log_a_lower_limit_ = -10;
    double log_a_upper_limit_ = 5;
    bool always_show_ = false;
    bool excluded_from_calc_ = false;
    bool show_label_ = true;
    DrawStyle style_ = DrawStyle::Paint;
    PackedColor color_ = 0;
    std::array<double, 4> display_coefficients_{};
    std::array<double, 4> display_energy_coefficients_{};
    std::vector<double> parameter_coefficients_;
    std::vector<double> parameter_energy_coefficients_;
    double const_term_ = 0;
    double random_shift_ = 0;
    EquilibriumPointList points_;
    EquilibriumPlaneList planes_;
    std::array<double, 4> label_position_{};
    double depth_ = 0;  // of the label position along the view: the section's draw order
};

// A cut or limit plane: an entry of the calculation list that is no chemical
// phase. It has a plane and a constant term like a phase; its trackbar's
// range (LogALowerLimit, LogAUpperLimit) is the range of that constant.
using AuxiliaryPlane = Phase;

// The stages a change can make stale, in the order UpdateModelStages brings
// them up to date.
struct StageFlags {
    bool AxesChanged = false;
    bool TemperatureAxisModeChanged = false;
    bool ParameterListChanged = false;
    bool DisplayAxesChanged = false;
    bool PhasesChanged = false;
    bool CalcListChanged = false;
    bool EnergiesChanged = false;
    bool RetryPass = false;  // the last pass met a tie and drew new shifts
    bool LayoutChanged = false;
    bool AnglesChanged = false;
    bool OrderChanged = false;
    bool ProjectionChanged = false;
    bool ConditionsChanged = false;
    bool ColorsChanged = false;
};

// Angles, zoom, canvas, layout and the projection made from them.
struct ViewState {
    int Azimuth = 45;
    int Elevation = 30;
    bool TopView = false;
    int SavedAzimuth = 0, SavedElevation = 0;  // the angles before the top view
    double AzimuthRad = 0, ElevationRad = 0;
    double SinAzimuth = 0, CosAzimuth = 1, SinElevation = 0, CosElevation = 1;
    std::array<double, 4> Zoom{1, 1, 1, 1};
    int CanvasWidth = 0, CanvasHeight = 0;
    int MarginLeft = 130, MarginTop = 50, MarginRight = 130, MarginBottom = 120;
    int PlotWidth = 0, PlotHeight = 0;
    double ProjScale = 0;
    std::array<std::array<double, 4>, 5> ProjMatrix{};
};

// Fonts, colours, frame, ticks, caption and grid.
struct DrawingStyle {
    int TickDivisions = 8;  // the range is cut into about this many tick intervals
    int LabelInterval = 2;  // every so many ticks carries a label
    int TickLength = 5;
    int TickDirection = 1;  // 1 outwards, −1 inwards
    bool ShowCaption = true, ShowGrid = true, ShowTicks = true;
    std::string PhaseLabelFontName = "MS UI Gothic";
    std::string AxisLabelFontName = "MS UI Gothic";
    std::string CaptionFontName = "MS UI Gothic";
    std::string TickFontName = "MS UI Gothic";
    int PhaseLabelFontSize = 12, AxisLabelFontSize = 12, CaptionFontSize = 12, TickFontSize = 12;
    PackedColor FrameColor = MakeColor(0, 128, 0);
    int FrameWidth = 2;
    // The colours of the X, Y, Z and W components that phase colours mix.
    std::array<Rgb, 4> ComponentColors{Rgb{170, 255, 255}, Rgb{170, 213, 255}, Rgb{170, 170, 255},
                                       Rgb{213, 170, 255}};
    friend bool operator==(const DrawingStyle&, const DrawingStyle&) = default;
};

// Layout of the calculation list: two cut-plane slots, eight limit-plane
// slots (lower and upper for W, Z, Y and X), then the chosen phases.
constexpr int LowerLimitSlot(int display_slot) { return 8 - 2 * display_slot; }
constexpr int UpperLimitSlot(int display_slot) { return 9 - 2 * display_slot; }
inline constexpr int kAuxiliarySlots = kFirstPhaseSlot;

class SystemModel {
public:
    SystemModel(int dimension, double temperature, RandomSeed seed = RandomSeed::Clock());
    ~SystemModel();
    SystemModel(const SystemModel&) = delete;
    SystemModel& operator=(const SystemModel&) = delete;

    // ------------------------------------------------------------ chemical data
    int Dimension() const { return dimension_; }
    // The composition axes, then the temperature axis.
    int AxisCount() const { return dimension_ + 1; }
    const AxisOwnerList& Axes() const { return axes_; }
    Axis& AxisAt(int index) { return *axes_[index]; }
    const Axis& TemperatureAxis() const { return *temperature_axis_; }
    OwnedPhaseView Phases() const { return OwnedPhaseView(phases_); }
    Phase& PhaseAt(int index) { return *phases_[index]; }
    const std::string& DiagramName() const { return diagram_name_; }
    double FileTemperature() const { return file_temperature_; }
    bool IsTemperatureDependent() const { return temperature_dependent_; }
    // The range of the temperature axis.
    double LowestTemperature() const { return lowest_temperature_; }
    double HighestTemperature() const { return highest_temperature_; }

    // The reader's steps. A value outside its bound (core/magnitudes.h) is
    // refused and nothing changes (the reader itself tells where it stands
    // in the table).
    bool AddPhase(const std::string& name, const std::vector<double>& coefficients, double delta_g0,
                  double delta_h0, double delta_s0, double log_a_offset);
    Refusal SetAxis(int index, AxisType type, const std::string& label,
                    const std::string& composition_label, double lower, double upper);
    void SetDiagramName(const std::string& name);
    // A reference line: a reaction at a fixed activity (`log_a`) that is
    // drawn over the diagram, dashed, but takes no part in the computation.
    bool AddReferenceLine(const std::string& label, const std::vector<double>& coefficients,
                          double delta_g0, double delta_h0, double delta_s0, double log_a);
    // Their planes follow the display axes and the energies as the phases' do.
    OwnedPhaseView ReferenceLines() const { return OwnedPhaseView(reference_lines_); }
    Phase& ReferenceLineAt(int index) { return *reference_lines_[index]; }
    void SetTemperatureDependent(bool on);
    // The range of the temperature's trackbar.
    Refusal SetTemperatureRange(double lowest, double highest);

    // ------------------------------------------------------------ set-up
    double Temperature() const { return temperature_; }
    TemperatureAxisMode TemperatureMode() const { return temperature_mode_; }
    bool HasTemperatureAxis() const { return temperature_mode_ != TemperatureAxisMode::None; }
    // The axis of a display slot (a spare axis from -1 to 1 for an unused Z or W).
    const Axis& DisplayAxis(int slot) const { return *display_axes_[slot]; }
    bool HasDisplayAxes() const { return display_axes_[kSlotX] != nullptr; }
    // The axis index of a display slot, kNoAxis, or kAxisNotChosen.
    int DisplayAxisIndex(int slot) const { return display_axis_index_[slot]; }
    bool IsDisplaySlotUsed(int slot) const { return display_slot_used_[slot]; }
    // The axes that may be parameters (by axis index), the chosen ones and their indexes.
    const std::vector<int>& ParameterCandidates() const { return parameter_candidates_; }
    const AxisList& ParameterAxes() const { return parameter_axes_; }
    const std::vector<int>& ParameterAxisIndexes() const { return parameter_axis_indexes_; }
    // The phases that can be included (by phase index), and the included ones.
    const std::vector<int>& PhaseCandidates() const { return phase_candidates_; }
    PhaseView DiagramPhases() const { return diagram_phases_; }
    Phase& DiagramPhaseAt(int index) { return *diagram_phases_[index]; }
    // The axes the last temperature-axis mode changed to another type.
    const std::vector<int>& ConvertedAxes() const { return converted_axes_; }
    // The calculation list: the auxiliary slots, then the included phases.
    PhaseView CalcList() const { return calc_list_; }
    Phase& CalcListAt(int index) { return *calc_list_[index]; }
    int CalcListSize() const { return static_cast<int>(calc_list_.size()); }
    int CutPlaneCount() const { return cut_plane_count_; }
    int UserCutPlaneCount() const { return user_cut_plane_count_; }
    // The i-th cut plane the user added (0 or 1); null when there is none.
    const AuxiliaryPlane* UserCutPlane(int i) const;
    AuxiliaryPlane* UserCutPlane(int i);
    // Whether every set-up stage has been made.
    bool IsReady() const;

    // The axis page's steps, in their order. Each refusal leaves the model as it was.
    void SetTemperatureAxisMode(TemperatureAxisMode mode);
    Refusal SetDisplayAxes(int x, int y, int z, int w);
    bool HasDuplicateAxes(const std::array<int, 4>& indexes) const;
    void UpdateParameterCandidates();
    Refusal SetParameterAxes(const std::vector<bool>& checked);
    void UpdatePhaseCandidates();
    // `flags` marks the phase candidates to include.
    bool RebuildCalcList(const std::vector<bool>& flags);
    Refusal SetTemperature(double kelvin, std::string_view shown = {});
    // Whether a used display axis is a log activity (refused at 0 K).
    bool ShowsLogActivityAxis() const;
    Refusal AddCutPlane(const std::array<double, 4>& coefficients, double constant);
    bool DeleteCutPlane(int index);
    // The display tab's axis settings: the type of the axis in `slot` and,
    // for X, Y and Z, its limits.
    Refusal SetAxisTypeAndLimits(int slot, AxisType type, double lower, double upper);
    // The projection axis's type; its limits are converted into the new unit
    // (a unit of the other sign swaps which of them is the lower one).
    Refusal SetProjectionAxisType(AxisType type);
    // Whether an axis of this type can be shown with the temperature axis
    // mode: a T axis leaves no log a axis, a 1/T axis no energy axis.
    bool IsTypeAllowedWithTemperatureMode(AxisType type) const;

    // Quantities and units.
    double UnitFactor(AxisType type) const;
    double ConvertValue(AxisType from, AxisType to, double x) const;

    // ------------------------------------------------------------ computed result
    const EquilibriumPointOwnerList& Points() const;
    const EquilibriumLineOwnerList& Lines() const;
    const EquilibriumPlaneOwnerList& Planes() const;
    // The BSP tree of the last pass (index 0 the root) and its pieces in draw
    // order, farthest first; for a two-dimensional section the slots of the
    // chemical phases in draw order.
    const BspPieceOwnerList& BspPieces() const;
    const BspPieceList& DrawOrder() const;
    // How many pieces of the tree the last pass kept from the tree before.
    std::size_t KeptBspPieces() const;
    const std::vector<int>& SegmentOrder() const;
    SearchMode Search() const { return search_; }
    void SetSearch(SearchMode mode) { search_ = mode; }
    // Where the computation's messages go; none drops them.
    void SetNotifier(Notifier* notifier) { notifier_ = notifier; }
    Notifier* CurrentNotifier() const { return notifier_; }
    // Set while another thread follows the computation and may stop it.
    void SetControl(ComputationControl* control) { control_ = control; }
    ComputationControl* Control() const { return control_; }
    bool ComputationCancelled() const { return control_ != nullptr && control_->CancelRequested(); }
    // Time spent in the equilibrium search, summed over all passes, in ms.
    double SearchMilliseconds() const { return search_milliseconds_; }
    const StageFlags& Stages() const { return stages_; }

    // ------------------------------------------------------------ view
    const ViewState& View() const { return view_; }
    void SetAzimuth(int degrees);
    void SetElevation(int degrees);
    void RotateBy(int delta_azimuth, int delta_elevation);
    void SetDefaultAngles();
    void SetTopView(bool on);
    void SetCanvasWidth(int value);
    void SetCanvasHeight(int value);
    void SetMarginLeft(int value);
    void SetMarginTop(int value);
    void SetMarginRight(int value);
    void SetMarginBottom(int value);
    void SetZoom(int index, double factor);
    double Zoom(int index) const;
    void AutoZoom();
    struct PixelPoint {
        int X = 0, Y = 0;
        friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
    };
    PixelPoint Project(double x, double y, double z) const;
    // The rotation commands of the buttons and arrow keys (step 5°, 1° with Alt).
    void RotateLeft(bool fine);
    void RotateRight(bool fine);
    void RotateUp(bool fine);
    void RotateDown(bool fine);
    // A mouse drag by (dx, dy) pixels since the last position, measured
    // against the plot area of the view it was made in.
    void DragBy(int dx, int dy, const ViewState& dragged_in);

    // ------------------------------------------------------------ drawing style
    const DrawingStyle& Style() const { return style_; }
    void SetStyle(const DrawingStyle& style);
    void SetComponentColor(int index, PackedColor color);

    // ------------------------------------------------------------ changes
    // What the changes since the last call touched, as the setters recorded
    // it; a new record starts.
    ChangeSet TakeChanges();

    // ------------------------------------------------------------ stages
    // Each brings one stage up to date; UpdateModelStages calls them in order.
    void UpdatePhaseEnergies();
    void UpdateLayout();
    void UpdateAngles();
    void ComputeEquilibria();
    void UpdateProjection();
    void UpdateDrawOrder();
    void UpdatePhaseColors();

    // Painting (core/painter.cpp). Each brings the model up to date first and
    // draws nothing at all when it cannot be drawn; the result says whether
    // anything was drawn.
    bool DrawDiagram(Canvas& canvas, bool complete_line_ends);
    bool PaintDiagram(Canvas& canvas, bool complete_line_ends, double font_scale,
                      bool with_caption);

    // Parts of a pass, open for the tests that take one apart.
    void ClearEquilibria();
    void RandomizePhases();
    bool CheckEqLines();
    void BuildPlanePolygons();
    // The tree built from nothing; UpdateBsp keeps what it can of the last
    // pass's tree and gives the same tree.
    void BuildBsp(BspFiling filing = BspFiling::BoundsFirst);
    void UpdateBsp(BspFiling filing = BspFiling::BoundsFirst);

private:
    friend class Axis;
    friend class Phase;
    friend class EquilibriumRecorder;
    friend struct ModelTestAccess;  // tests that build states no pass produces

    // The recording of a pass's accepted points (core/equilibrium.cpp).
    SearchResult TimedSearch(const std::function<SearchResult()>& search);
    void RecordEqPoints(const SearchResult& found);
    // Lets go of the last pass's points, lines and planes; its tree is kept
    // for the next one to build on.
    void ClearPassKeepingTree();
    void RecordEqPoint(const AcceptedPoint& found, EquilibriumRecorder& recorder);

    void SetMargin(int& margin, int value);
    void Touch(Change change) { changes_.Add(change); }
    bool AddFixedPlane(const std::array<double, 4>& coefficients, double constant);
    void SetLimitPlanes();
    // Shows a problem of the pass, draws new random shifts and asks for the
    // pass to be repeated at once.
    void ReportAndRetry(const UserMessage& message);
    void Notify(const UserMessage& message);
    // Uniform in [0, 1) with 32-bit resolution.
    double NextUniform();

    // Chemical data.
    int dimension_ = 0;
    double file_temperature_ = 0;
    double lowest_temperature_ = 0, highest_temperature_ = 0;
    bool temperature_dependent_ = false;
    std::string diagram_name_;
    AxisOwnerList axes_;
    Axis* temperature_axis_ = nullptr;
    PhaseOwnerList phases_;
    PhaseOwnerList reference_lines_;

    // Set-up.
    double temperature_ = 0;
    TemperatureAxisMode temperature_mode_ = TemperatureAxisMode::None;
    std::array<std::unique_ptr<Axis>, 2> spare_axes_;  // for an unused Z and W
    std::array<Axis*, 4> display_axes_{};
    std::array<int, 4> display_axis_index_{kAxisNotChosen, kAxisNotChosen, kAxisNotChosen,
                                           kAxisNotChosen};
    std::array<bool, 4> display_slot_used_{false, false, true, false};
    std::vector<int> parameter_candidates_;
    AxisList parameter_axes_;
    std::vector<int> parameter_axis_indexes_;
    std::vector<int> phase_candidates_;
    std::vector<int> converted_axes_;
    PhaseList diagram_phases_;
    std::array<std::unique_ptr<Phase>, kAuxiliarySlots> auxiliary_planes_;
    PhaseList calc_list_;
    int cut_plane_count_ = 0, user_cut_plane_count_ = 0;

    // Computation.
    std::unique_ptr<ComputedDiagram> result_;
    SearchMode search_ = SearchMode::Fast;
    Notifier* notifier_ = nullptr;
    ComputationControl* control_ = nullptr;
    double search_milliseconds_ = 0;
    std::mt19937 random_;
    StageFlags stages_;
    ChangeSet changes_;

    ViewState view_;
    DrawingStyle style_;
};

// The axes a model offers for display: its components' axes, then the
// temperature axis while one is used.
int DisplayableAxisCount(const SystemModel& model);
// The display axes every set-up starts from (the axis page, the command line
// and a model nobody has set up): X the first axis, Y the second, Z the
// temperature axis while one is used (a third component is then held as a
// parameter), else the third axis where there is one; no projection axis.
std::array<int, kDisplaySlots> DefaultDisplayAxes(const SystemModel& model);

}  // namespace molvex
