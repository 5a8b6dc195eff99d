// The model of one chemical system: its composition axes, its phases with
// their standard energies and activities, the temperature, which axes are
// shown and which are held as parameters, and the drawing settings. Setters
// only store values and mark stages stale; the stage pipeline brings the
// stale stages up to date, in a fixed order, before anything is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/bsp.h"
#include "core/eq_geometry.h"
#include "core/equilibrium.h"
#include "core/object_pool.h"

namespace molvex {

class TMolvexSystem;
class TPhase;
class TAxis;
class Notifier;
struct UserMessage;
class Canvas;
struct MarginRect;

using TPhaseList = std::vector<TPhase*>;  // refers
using TAxisList = std::vector<TAxis*>;    // refers
using TPhaseOwnerList = std::vector<std::unique_ptr<TPhase>>;
using TAxisOwnerList = std::vector<std::unique_ptr<TAxis>>;

// A colour as one number: red + 256 × green + 65536 × blue.
using TColor = std::uint32_t;
struct RGB {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    friend bool operator==(const RGB&, const RGB&) = default;
};
constexpr TColor MakeColor(int red, int green, int blue) {
    return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 |
           static_cast<TColor>(blue) << 16;
}
constexpr RGB ColorToRGB(TColor color) {
    return {static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>(color >> 8 & 0xFF),
            static_cast<std::uint8_t>(color >> 16 & 0xFF)};
}

// Axis type codes.
enum AxisTypeCode : int {
    atEnergyKJ = 0,
    atLogA = 1,
    atMinusLogA = 2,
    atPotentialV = 3,
    atEnergyEV = 4,
    atTemperature = 5,
    atInverseTemperature = 6,
};

// Display slots; slot 4 marks a parameter axis.
enum DisplaySlot : int { slotX = 0, slotY = 1, slotZ = 2, slotW = 3, slotParam = 4 };

// Kinds of calculation-list entries.
enum PhaseKind : int {
    pkChemical = 0,
    pkLowerLimit = 1,
    pkUpperLimit = 2,
    pkFixedPlane = 5,
    pkUserCutPlane = 6,
};

// How a phase's region is drawn.
enum DrawStyleCode : int { dsPaint = 16, dsFrame = 17, dsInvisible = 18 };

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

class TAxis {
public:
    explicit TAxis(TMolvexSystem* system);

    bool ShowInverse = false;
    std::string PrevLabel;
    int PrevType = 0;
    TMolvexSystem* System;
    std::string InverseLabel;
    std::string Label;
    std::string CompositionLabel;
    int AxisType = atLogA;
    double LowerLimit = 0;
    double UpperLimit = 0;
    double Value = 0;
    int SlotIndex = -1;

    void UpdateDefaultValue();
    void SetValue(double x);
    const std::string& GetDisplayLabel() const;
    void SetDisplayLabel(const std::string& text);
    void ChangeType(int newType);
};

class TPhase {
public:
    explicit TPhase(TMolvexSystem* system);

    bool AlwaysShow = false;
    bool ExcludeFromCalc = false;
    bool ShowLabel = true;
    double ConstTerm = 0;
    std::string Name;
    TMolvexSystem* System;
    double LogALowerLimit = -10;
    double LogAUpperLimit = 5;
    double dG0 = 0, dS0 = 0, dH0 = 0;
    double LogA = 0;
    double dG = 0;
    double RandomShift = 0;
    std::vector<double> Coef;
    std::array<double, 4> DispCoef{};
    std::array<double, 4> DispEnergyCoef{};
    std::vector<double> ParamCoef;
    std::vector<double> ParamEnergyCoef;
    double LogAOffset = 0;
    int Kind = pkChemical;
    TEqPointList EqPntList;
    TEqPlaneList EqPlaneList;
    std::array<double, 4> LabelPos{};
    TColor Color = 0;
    int DrawStyle = dsPaint;
    double Depth = 0;
    bool LabelDrawn = false;

    void SetEnergies(double newdG0, double newdH0, double newdS0);
    void SetAlwaysShow(bool b);
    void SetExcludeFromCalc(bool b);
    void SetLogALowerLimit(double x);
    void SetLogAUpperLimit(double x);
    void SetConstTerm(double x);
    void NewRandomShift();

    // Equilibrium computation.
    double ShiftedConstTerm() const;
    void ComputeLabelPos();

    // Energies and colour.
    void UpdateEnergy();
    void SetEnergiesAndUpdate(double newdG0, double newdH0, double newdS0);
    void SetLogA(double x);
    void SetdG(double x);
    void UpdateColor();
    double LogAAtPoint(const std::array<double, 4>& p) const;

private:
    double EnergyCoef(int axisType, double coef, double current) const;
};

class TMolvexSystem {
public:
    TMolvexSystem(int dimension, double t);
    ~TMolvexSystem();
    TMolvexSystem(const TMolvexSystem&) = delete;
    TMolvexSystem& operator=(const TMolvexSystem&) = delete;

    // View.
    int Azimuth = 45;
    int MarginBottom = 120;
    int CanvasHeight = 0, CanvasWidth = 0;
    int Elevation = 30;
    bool TopView = false;
    int MarginLeft = 130;
    int MarginRight = 130;
    double AzimuthRad = 0, ElevationRad = 0;
    double SinAzimuth = 0, CosAzimuth = 1, SinElevation = 0, CosElevation = 1;
    int PlotWidth = 0, PlotHeight = 0;

    double T = 0;
    int TAxisMode = 0;
    int MarginTop = 50;
    std::array<double, 4> Zoom{1, 1, 1, 1};

    // Stage flags, in the order the pipeline clears them.
    bool AxesChanged = false;
    bool TAxisModeChanged = false;
    bool ParamListChanged = false;
    bool DispAxesChanged = false;
    bool PhasesChanged = false;
    bool CalcListChanged = false;
    bool EnergiesChanged = false;
    bool RetryCalc = false;
    bool LayoutChanged = false;
    bool AnglesChanged = false;
    bool OrderChanged = false;
    bool ProjectionChanged = false;
    bool ConditionsChanged = false;
    bool ColorsChanged = false;

    int SavedElevation = 0, SavedAzimuth = 0;
    std::array<std::unique_ptr<TAxis>, 2> SpareAxis;
    std::array<std::unique_ptr<TPhase>, 10> AuxPlane;
    std::array<RGB, 4> ComponentColor{};
    int Dimension = 0;
    int NumAxes = 0;
    double FileT = 0;
    double TMin = 0, TMax = 0;
    bool TVariable = false;
    std::string DiagramName;
    TPhaseOwnerList pChemPhase;
    TAxisOwnerList pAxis;
    int CalcPhaseCount = 0;
    TPhaseList pCalcPhase;
    TPhaseList pDiaChemPhase;
    std::array<TAxis*, 4> DispAxis{};
    TAxis* TempAxis = nullptr;
    std::array<int, 4> DispAxisIndex{-2, -2, -2, -2};
    std::array<int, 4> DispAxisUsed{0, 0, 1, 0};
    std::vector<int> ParamAxisIndex;
    std::vector<int> ParamCandidateIndex;
    std::vector<int> PhaseListIndex;
    std::vector<int> ConvertedAxisIndex;
    TAxisList pParamAxis;
    int CutPlaneCount = 0, UserCutPlaneCount = 0;
    double ProjScale = 0;
    std::array<std::array<double, 4>, 5> ProjMatrix{};
    TEqPointOwnerList EqPntList;
    TEqLineOwnerList EqLineList;
    TEqPlaneOwnerList EqPlaneList;
    // The BSP tree of the last pass (index 0 the root) and its pieces in draw
    // order, farthest first; for a two-dimensional section the slots of the
    // chemical phases in draw order.
    TBSPPolygonOwnerList BSPPolygons;
    TBSPPolygonList BSPOrder;
    std::vector<int> SegmentOrder;
    // Scratch of the BSP build, kept between passes for its memory.
    BSPBuildArrays BSPBuildScratch;
    // The points, lines, planes and pieces of earlier passes, for reuse.
    EquilibriumPools Pools;
    // Which search finds the equilibrium points.
    SearchMode EquilibriumSearch = SearchMode::Fast;
    // Where the computation's messages go (a box, standard error, a test's
    // record); none drops them.
    Notifier* MessageNotifier = nullptr;
    // Time spent in the equilibrium search itself, summed over all passes,
    // in milliseconds (the command line's --timing reports it).
    double SearchMilliseconds = 0;

    // Ticks.
    int nDiv = 8;
    int NumInterval = 2;
    int TickLen = 5;
    int TickDir = 1;

    bool ShowCaption = true, ShowGrid = true, ShowTick = true;
    std::string PhaseLabelFontName = "MS UI Gothic";
    std::string AxisLabelFontName = "MS UI Gothic";
    std::string CaptionFontName = "MS UI Gothic";
    std::string TickFontName = "MS UI Gothic";
    int PhaseLabelFontSize = 12, AxisLabelFontSize = 12, CaptionFontSize = 12, TickFontSize = 12;
    TColor FrameColor = MakeColor(0, 128, 0);
    int FrameWidth = 2;

    // The generator of the phases' random shifts.
    std::mt19937 Random;
    // Uniform in [0, 1) with 32-bit resolution.
    double NextUniform();

    // Set-up.
    bool AddPhase(const std::string& name, const std::vector<double>& coef, double newdG0,
                  double newdH0, double newdS0, double logAOffset);
    bool SetAxis(int index, int axisType, const std::string& label,
                 const std::string& compositionLabel, double lower, double upper);
    bool SetDisplayAxes(int x, int y, int z, int w);
    bool HasDuplicateAxes() const;
    void UpdateParamCandidates();
    bool SetParamAxes(const std::vector<bool>& checked);
    void UpdatePhaseCandidates();
    bool IsReady() const;
    void SetComponentColor(int index, TColor color);

    // Quantities, units and temperature.
    double UnitFactor(int axisType) const;
    double ConvertValue(int fromType, int toType, double x) const;
    void SetT(double x);
    void SetTAxisMode(int mode);
    void UpdatePhaseEnergies();
    void UpdatePhaseColors();

    // View.
    void SetAzimuth(int degrees);
    void SetElevation(int degrees);
    void RotateBy(int deltaAzimuth, int deltaElevation);
    void SetDefaultAngles();
    void SetTopView(bool on);
    void SetCanvasWidth(int value);
    void SetCanvasHeight(int value);
    void SetMarginLeft(int value);
    void SetMarginTop(int value);
    void SetMarginRight(int value);
    void SetMarginBottom(int value);
    void SetZoom(int index, double factor);
    double GetZoom(int index) const;
    void AutoZoom();
    void UpdateAngles();
    void UpdateLayout();
    void UpdateProjection();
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
    // A mouse drag by (dx, dy) pixels since the last position.
    void DragBy(int dx, int dy);

    // Calculation list and cut planes.
    bool RebuildCalcList(const std::vector<bool>& flags);
    bool AddFixedPlane(const std::array<double, 4>& coefficients, double constant);
    bool AddCutPlane(const std::array<double, 4>& coefficients, double constant);
    bool DeleteCutPlane(int index);
    TPhase* UserCutPlane(int i) const;
    bool SetAxisTypeAndLimits(int slot, int type, double lower, double upper);

    // Equilibrium computation.
    void ComputeEquilibria();
    void ClearEquilibria();
    void RandomizePhases();
    bool CheckEqLines();
    void BuildPlanePolygons();
    // Shows a problem of the pass, draws new random shifts and asks for the
    // pass to be repeated at once.
    void ReportAndRetry(const UserMessage& message);
    void Notify(const UserMessage& message);

    // Draw order.
    void BuildBSP(BSPFiling filing = BSPFiling::BoundsFirst);
    void UpdateDrawOrder();

    // Painting (core/painter.cpp). Each brings the model up to date first and
    // draws nothing at all when it cannot be drawn; the result says whether
    // anything was drawn.
    bool DrawDiagram(Canvas& canvas, bool completeLineEnds);
    bool PaintDiagram(Canvas& canvas, bool completeLineEnds, double fontScale, bool withCaption);
    bool DrawWithMargins(Canvas& canvas, bool completeLineEnds, double fontScale,
                         bool withCaption, const MarginRect& margins);

private:
    void SetMargin(int& margin, int value);
};

// The temperature used for 1/T limits: a reciprocal axis cannot reach 0 K.
inline constexpr double kLowestReciprocalTemperature = 1.0;

}  // namespace molvex
