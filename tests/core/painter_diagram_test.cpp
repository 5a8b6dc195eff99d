// The painter on real diagrams: the model is computed by the stage pipeline
// and the regions are drawn in the draw order it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/painter.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "core/ticks.h"
#include "core/view_transform.h"
#include "tests/core/diagram_test_support.h"
#include "tests/core/recording_canvas.h"

namespace molvex {
namespace {

constexpr CanvasColor kBlack = MakeColor(0, 0, 0);

class DiagramPainterTest : public ::testing::Test {
protected:
    DiagramPainterTest() {
        system = ReadDataTable(SplitDataFile(kFeCrO).Rows, RandomSeed::Of(7)).System;
        system->SetCanvasWidth(800);
        system->SetCanvasHeight(600);
    }

    RecordingCanvas Draw() {
        RecordingCanvas canvas;
        EXPECT_TRUE(system->DrawDiagram(canvas, false));
        return canvas;
    }

    Phase* PhaseNamed(const std::string& name) {
        for (int k = 0; k < static_cast<int>(system->Phases().size()); ++k) {
            if (system->PhaseAt(k).Name() == name) return &system->PhaseAt(k);
        }
        return nullptr;
    }

    // The chemical phases that have a region in the current result.
    std::vector<const Phase*> PhasesWithPoints() const {
        std::vector<const Phase*> phases;
        for (int i = 10; i < system->CalcListSize(); ++i) {
            const Phase* phase = system->CalcList()[i];
            if (phase->Kind() == EntryKind::Chemical && !phase->Points().empty()) {
                phases.push_back(phase);
            }
        }
        return phases;
    }

    std::vector<CanvasPoint> Projected(const BspPiece& piece) const {
        std::vector<CanvasPoint> points;
        for (const BspVertex& v : piece.Vertices) {
            const auto p = system->Project(v.Pos[0], v.Pos[1], v.Pos[2]);
            points.push_back({p.X, p.Y});
        }
        return points;
    }

    // The pieces that show a phase: those between two chemical phases or a
    // chemical phase and a wall of the box (never the wall's own side).
    std::vector<const BspPiece*> PhasePieces() const {
        std::vector<const BspPiece*> pieces;
        for (const BspPiece* piece : system->DrawOrder()) {
            const EquilibriumPlane& plane = *system->Planes()[piece->PlaneIndex];
            if (plane.Entries[1]->Kind() == EntryKind::Chemical) pieces.push_back(piece);
        }
        return pieces;
    }

    std::unique_ptr<SystemModel> system;
};

bool Filled(const RecordingCanvas& canvas, CanvasColor color) {
    return std::any_of(canvas.Polygons.begin(), canvas.Polygons.end(),
                       [&](const RecordedPolygon& p) { return p.Filled && p.Fill == color; });
}

TEST_F(DiagramPainterTest, RegionsArePaintedBackToFrontInTheViewersPhase) {
    const RecordingCanvas canvas = Draw();
    ASSERT_EQ(system->CutPlaneCount(), 1);
    const auto pieces = PhasePieces();
    ASSERT_GE(pieces.size(), PhasesWithPoints().size());
    ASSERT_EQ(canvas.Polygons.size(), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const RecordedPolygon& polygon = canvas.Polygons[i];
        EXPECT_EQ(polygon.Points, Projected(*pieces[i])) << i;
        EXPECT_TRUE(polygon.Filled);
        EXPECT_FALSE(polygon.Outlined);  // the fill has no outline of its own
        // The fill is the phase on the viewer's side of the plane.
        const EquilibriumPlane& plane = *system->Planes()[pieces[i]->PlaneIndex];
        const Phase* shown = plane.Entries[0]->Color() == polygon.Fill &&
                                     plane.Entries[0]->Kind() == EntryKind::Chemical
                                 ? plane.Entries[0]
                                 : plane.Entries[1];
        EXPECT_EQ(shown->Color(), polygon.Fill) << i;
        const Phase* hidden = shown == plane.Entries[0] ? plane.Entries[1] : plane.Entries[0];
        if (hidden->Kind() == EntryKind::Chemical) {
            double toward = 0;
            for (int k = 0; k < 3; ++k) {
                toward +=
                    plane.Normal[k] * (shown->LabelPosition()[k] - hidden->LabelPosition()[k]);
            }
            EXPECT_GE(toward * plane.ViewSide, 0) << i;
        }
    }
    // Every phase with a region shows its colour and is labelled once.
    for (const Phase* phase : PhasesWithPoints()) {
        EXPECT_TRUE(Filled(canvas, phase->Color())) << phase->Name();
        EXPECT_EQ(canvas.TextsNamed(phase->Name()).size(), 1u) << phase->Name();
    }
}

TEST_F(DiagramPainterTest, OnlyBoundaryEdgesAreStrokedThinAndBlack) {
    const RecordingCanvas canvas = Draw();
    std::size_t boundary_edges = 0;
    for (const BspPiece* piece : PhasePieces()) {
        boundary_edges += std::count_if(piece->Vertices.begin(), piece->Vertices.end(),
                                        [](const BspVertex& v) { return v.IsEdge; });
    }
    // The region lines come after the first polygon and before the labels.
    const auto first =
        std::find_if(canvas.Log.begin(), canvas.Log.end(),
                     [](const std::string& op) { return op.rfind("Polygon", 0) == 0; });
    ASSERT_NE(first, canvas.Log.end());
    const auto labels =
        std::find(first, canvas.Log.end(), "FontName " + system->Style().PhaseLabelFontName);
    const auto region_lines = std::count_if(
        first, labels, [](const std::string& op) { return op.rfind("LineTo", 0) == 0; });
    EXPECT_EQ(static_cast<std::size_t>(region_lines), boundary_edges);
    EXPECT_TRUE(std::find(first, labels, "PenWidth 0") != labels);
}

TEST_F(DiagramPainterTest, FramedAndInvisiblePhasesLetThePhaseBehindShow) {
    Phase* framed = PhaseNamed("Cr2O3");
    Phase* invisible = PhaseNamed("Fe3O4");
    framed->SetStyle(DrawStyle::Frame);
    invisible->SetStyle(DrawStyle::Invisible);
    const RecordingCanvas canvas = Draw();
    EXPECT_FALSE(Filled(canvas, framed->Color()));
    EXPECT_FALSE(Filled(canvas, invisible->Color()));
    const auto frame_lines = canvas.LinesIn(system->Style().FrameColor);
    ASSERT_FALSE(frame_lines.empty());
    for (const RecordedLine& line : frame_lines) EXPECT_EQ(line.Width, system->Style().FrameWidth);
    // Both keep their labels.
    EXPECT_EQ(canvas.TextsNamed("Cr2O3").size(), 1u);
    EXPECT_EQ(canvas.TextsNamed("Fe3O4").size(), 1u);
    // The other phases are still painted.
    EXPECT_TRUE(Filled(canvas, PhaseNamed("Fe")->Color()));
}

TEST_F(DiagramPainterTest, PiecesOfAnOlderPlaneListAreSkipped) {
    Draw();
    const std::size_t before = PhasePieces().size();
    system->DrawOrder().front()->PlaneIndex = static_cast<int>(system->Planes().size()) + 5;
    RecordingCanvas canvas;
    PaintUpToDateDiagram(*system, canvas, false, 1, true);
    EXPECT_LE(canvas.Polygons.size(), before);
}

TEST_F(DiagramPainterTest, ASectionDrawsOneSegmentPerPhaseInDepthOrder) {
    ASSERT_TRUE(UpdateModelStages(*system));
    ASSERT_TRUE(Accepted(system->AddCutPlane({0, 0, 1, 0}, -70)));  // log a(O2) = −70
    const RecordingCanvas canvas = Draw();
    ASSERT_EQ(system->CutPlaneCount(), 2);
    EXPECT_TRUE(canvas.Polygons.empty());
    std::vector<CanvasColor> expected;
    for (int slot : system->SegmentOrder()) {
        const Phase& phase = *system->CalcList()[slot];
        if (phase.Points().size() == 2) expected.push_back(phase.Color());
    }
    ASSERT_GE(expected.size(), 3u);
    std::vector<CanvasColor> drawn;
    for (const RecordedLine& line : canvas.Lines) {
        if (line.Width == system->Style().FrameWidth) drawn.push_back(line.Color);
    }
    EXPECT_EQ(drawn, expected);
    // Labels sit at each segment's label position.
    for (int slot : system->SegmentOrder()) {
        const Phase& phase = *system->CalcList()[slot];
        if (phase.Points().size() != 2) continue;
        const auto texts = canvas.TextsNamed(phase.Name());
        ASSERT_EQ(texts.size(), 1u) << phase.Name();
        const auto& label = phase.LabelPosition();
        const auto at = system->Project(label[0], label[1], label[2]);
        const TextSize size = RecordingCanvas::ExtentOf(phase.Name(), 12);
        EXPECT_EQ(texts[0].X, at.X - size.Width / 2) << phase.Name();
        EXPECT_EQ(texts[0].Y, at.Y - size.Height / 2) << phase.Name();
    }
}

TEST_F(DiagramPainterTest, AModelThatCannotBeSetUpDrawsNothing) {
    SystemModel flat(1, 300);
    RecordingCanvas canvas;
    EXPECT_FALSE(flat.DrawDiagram(canvas, true));
    EXPECT_TRUE(canvas.Log.empty());
}

TEST_F(DiagramPainterTest, AFrameOfItsOwnLeavesTheModelsViewAlone) {
    RecordingCanvas canvas;
    ASSERT_TRUE(PaintDiagramIn(*system, {800, 600, {50, 50, 50, 50}}, canvas, true, 0.7, false));
    // The box fills the canvas less 50 pixels on its tighter side: here the
    // height, and the box's top corner has no ticks beyond it.
    int top = 600;
    for (const RecordedLine& line : canvas.Lines) top = std::min({top, line.From.Y, line.To.Y});
    EXPECT_NEAR(top, 50, 1);  // give or take the rounding down of the projection
    EXPECT_TRUE(canvas.TextsNamed("Fe-Cr-O").empty());
    EXPECT_EQ(system->View().MarginLeft, 130);
    EXPECT_EQ(system->View().MarginBottom, 120);
    EXPECT_EQ(system->View().PlotWidth, 800 - 130 - 130);
    EXPECT_EQ(system->View().PlotHeight, 600 - 50 - 120);
    EXPECT_FALSE(system->Stages().LayoutChanged);
}

// A frame equal to the model's own draws the model's own picture, call for
// call: the view of a window is the model's view moved into a value.
TEST_F(DiagramPainterTest, TheModelsOwnFrameDrawsTheModelsPicture) {
    const RecordingCanvas own = Draw();
    RecordingCanvas framed;
    ASSERT_TRUE(PaintDiagramIn(*system, {800, 600, {130, 50, 130, 120}}, framed, false, 1, true));
    EXPECT_EQ(framed.Log, own.Log);
}

// Settings at the ends of the doubles and ints: the picture is drawn (or, for
// planes that are no numbers, left empty) without a coordinate beyond the
// pixel limit and with a bounded number of texts; the sanitizer build traps
// any conversion to an int that would overflow on the way.
struct ExtremePaint {
    const char* Name;
    std::function<void(SystemModel&)> Change;
    double FontScale = 1;
};

class ExtremePaintTest : public DiagramPainterTest,
                         public ::testing::WithParamInterface<ExtremePaint> {};

TEST_P(ExtremePaintTest, EveryCoordinateIsAPixelOfBoundedSize) {
    ASSERT_TRUE(UpdateModelStages(*system));
    GetParam().Change(*system);
    RecordingCanvas canvas;
    system->PaintDiagram(canvas, true, GetParam().FontScale, true);
    auto bounded = [](CanvasPoint p) {
        return std::abs(p.X) <= kPixelLimit && std::abs(p.Y) <= kPixelLimit;
    };
    for (const RecordedLine& line : canvas.Lines) {
        EXPECT_TRUE(bounded(line.From) && bounded(line.To))
            << line.From.X << "," << line.From.Y << " " << line.To.X << "," << line.To.Y;
    }
    for (const RecordedPolygon& polygon : canvas.Polygons) {
        EXPECT_TRUE(std::all_of(polygon.Points.begin(), polygon.Points.end(), bounded));
    }
    // Texts start within the pixel limit and a text's width of it.
    for (const RecordedText& text : canvas.Texts) {
        const TextSize size = RecordingCanvas::ExtentOf(text.Text, text.FontSize);
        EXPECT_LE(std::abs(text.X), kPixelLimit + std::abs(size.Width)) << text.Text;
        EXPECT_LE(std::abs(text.Y), kPixelLimit + std::abs(size.Height)) << text.Text;
    }
    // At most 100 ticks an axis, the phase labels, three axis labels and
    // the caption.
    EXPECT_LE(canvas.Texts.size(), 3u * kMaxTicks + system->Phases().size() + 4);
}

// Limits beyond every bound, which the model refuses, set behind its back:
// the painter's arithmetic must stay defined whatever it meets.
void SetAllLimits(SystemModel& s, double lower, double upper) {
    for (int slot = kSlotX; slot <= kSlotZ; ++slot) {
        ModelTestAccess::SetLimits(s.AxisAt(s.DisplayAxisIndex(slot)), lower, upper);
    }
    ModelTestAccess::MarkDisplayAxesChanged(s);
}

template <typename Change>
std::function<void(SystemModel&)> StyleChange(Change change) {
    return [change](SystemModel& s) {
        DrawingStyle style = s.Style();
        change(style);
        s.SetStyle(style);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Extremes, ExtremePaintTest,
    ::testing::Values(
        ExtremePaint{"HugeLimits", [](SystemModel& s) { SetAllLimits(s, -1e308, 1e308); }},
        ExtremePaint{"LargestDoubles",
                     [](SystemModel& s) {
                         SetAllLimits(s, -std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::max());
                     }},
        ExtremePaint{"RangeOfTheLastDigits",
                     [](SystemModel& s) { SetAllLimits(s, 1e300, 1.0000000000000002e300); }},
        ExtremePaint{"HugeZoom", [](SystemModel& s) { s.SetZoom(kSlotX, 1e308); }},
        ExtremePaint{"HugeAndTinyZoom",
                     [](SystemModel& s) {
                         s.SetZoom(kSlotX, 1e308);
                         s.SetZoom(kSlotY, -1e-308);
                     }},
        ExtremePaint{
            "ZoomThatIsNoNumber",
            [](SystemModel& s) { s.SetZoom(kSlotZ, std::numeric_limits<double>::infinity()); }},
        ExtremePaint{"LongTicksInward", StyleChange([](DrawingStyle& style) {
                         style.TickLength = INT_MAX;
                         style.TickDirection = INT_MIN;
                     })},
        ExtremePaint{"ManyTicks", StyleChange([](DrawingStyle& style) {
                         style.TickDivisions = INT_MAX;
                         style.LabelInterval = 1;
                     })},
        ExtremePaint{"HugeCanvas",
                     [](SystemModel& s) {
                         s.SetCanvasWidth(INT_MAX);
                         s.SetCanvasHeight(INT_MIN);
                     }},
        ExtremePaint{"PlaneThatIsNoNumber",
                     [](SystemModel& s) {
                         for (int k = 0; k < static_cast<int>(s.DiagramPhases().size()); ++k) {
                             Phase& phase = s.DiagramPhaseAt(k);
                             if (phase.Name() == "FeO") phase.SetLogA(-1e308);
                         }
                     }},
        ExtremePaint{"HugeFontScale", [](SystemModel&) {}, 1e308},
        ExtremePaint{"FontScaleThatIsNoNumber", [](SystemModel&) {},
                     std::numeric_limits<double>::quiet_NaN()}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DiagramPainterTest, LimitsOfHugeNumbersStillShowTheBoxAndItsTicks) {
    ASSERT_TRUE(UpdateModelStages(*system));
    SetAllLimits(*system, -1e308, 1e308);
    const RecordingCanvas canvas = Draw();
    // Ticks at multiples of 2e307, every second one labelled, and
    // the frame inside the canvas.
    EXPECT_FALSE(canvas.TextsNamed("8E307").empty());
    EXPECT_FALSE(canvas.TextsNamed("-8E307").empty());
    const auto black = canvas.LinesIn(kBlack);
    ASSERT_FALSE(black.empty());
    for (const RecordedLine& line : black) {
        EXPECT_TRUE(line.From.X >= 0 && line.From.X < 800 && line.From.Y >= 0 && line.From.Y < 600);
    }
}

// With a 1/T axis the tick labels are long numbers (0.0032), wider than the
// gap between the ticks and the axis label: the label moves out until it
// is clear of them.
constexpr const char* kFeOT =
    "Version,3\nDimension,2\nT,298.15\nTvariability,2\nDiagramName,Fe-O system\n"
    "AxisType,kJ,logA\nAxisLabel,mu(Fe),log a(O2)\nCompositionLabel,Fe,O2\n"
    "LowerLimit,-300,-100\nUpperLimit,0,0\nPhase,Fe,1,0,0,0\n"
    "Phase,FeO,1,0.5,-251.4,-272.0\nPhase,Fe3O4,3,2,-1015.4,-1118.4\n"
    "Phase,Fe2O3,2,1.5,-742.2,-824.2\n";

// Phase labels are written where they overlap neither each other nor the
// axes' texts, inside the box's outline: moved within their region where the
// centre is taken, left out where no place is clear.
TEST(PhaseLabelLayout, LabelsKeepClearOfEachOtherAndOfTheAxes) {
    struct Case {
        TemperatureAxisMode Mode;
        int Azimuth, Elevation;
        int FontSize;
    };
    const Case cases[] = {
        {TemperatureAxisMode::InverseTemperature, 45, 30, 12},
        {TemperatureAxisMode::InverseTemperature, 270, 90, 12},
        {TemperatureAxisMode::InverseTemperature, 0, 0, 12},
        {TemperatureAxisMode::Temperature, 45, 30, 12},
        {TemperatureAxisMode::Temperature, 300, 20, 30},  // labels too large for some regions
        {TemperatureAxisMode::None, 45, 30, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Mode)) + " at " + std::to_string(c.Azimuth) +
                     "/" + std::to_string(c.Elevation));
        auto system = ReadDataTable(SplitDataFile(kFeOT).Rows, RandomSeed::Of(2)).System;
        ASSERT_TRUE(system);
        DiagramChoices choices;
        choices.TemperatureAxis = c.Mode;
        if (c.Mode == TemperatureAxisMode::InverseTemperature) choices.Axes[kSlotZ] = "1/T";
        if (c.Mode == TemperatureAxisMode::Temperature) choices.Axes[kSlotZ] = "T";
        ASSERT_FALSE(ApplyDiagramChoices(*system, choices));
        system->SetCanvasWidth(792);
        system->SetCanvasHeight(555);
        system->SetAzimuth(c.Azimuth);
        system->SetElevation(c.Elevation);
        DrawingStyle style = system->Style();
        style.PhaseLabelFontName = "Labels";
        style.PhaseLabelFontSize = c.FontSize;
        system->SetStyle(style);
        RecordingCanvas canvas;
        ASSERT_TRUE(system->DrawDiagram(canvas, false));

        auto box_of = [](const RecordedText& text) {
            const TextSize size = RecordingCanvas::ExtentOf(text.Text, text.FontSize);
            return std::array<int, 4>{text.X, text.Y, text.X + size.Width, text.Y + size.Height};
        };
        auto overlap = [](const std::array<int, 4>& a, const std::array<int, 4>& b) {
            return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
        };
        int labels = 0;
        for (std::size_t i = 0; i < canvas.Texts.size(); ++i) {
            const RecordedText& label = canvas.Texts[i];
            if (label.FontName != "Labels") continue;
            ++labels;
            for (std::size_t j = 0; j < canvas.Texts.size(); ++j) {
                if (j == i || (canvas.Texts[j].FontName == "Labels" && j < i)) continue;
                EXPECT_FALSE(overlap(box_of(label), box_of(canvas.Texts[j])))
                    << label.Text << " over " << canvas.Texts[j].Text;
            }
            // Inside the canvas, away from the margins' texts.
            EXPECT_GE(label.X, 0);
            EXPECT_LE(box_of(label)[2], 792);
        }
        if (c.FontSize <= 12) {
            EXPECT_GE(labels, 3);
        }
    }
}

// A label left out is reported, so that the window can say so: with small
// labels every one is written; with large ones each label is either written
// or reported, never both.
TEST(PhaseLabelLayout, LabelsLeftOutAreReported) {
    auto system = ReadDataTable(SplitDataFile(kFeOT).Rows, RandomSeed::Of(2)).System;
    ASSERT_TRUE(system);
    DiagramChoices choices;
    choices.TemperatureAxis = TemperatureAxisMode::Temperature;
    choices.Axes[kSlotZ] = "T";
    ASSERT_FALSE(ApplyDiagramChoices(*system, choices));
    system->SetAzimuth(300);
    system->SetElevation(20);
    auto paint_with_labels_of = [&system](int font_size) {
        DrawingStyle style = system->Style();
        style.PhaseLabelFontName = "Labels";
        style.PhaseLabelFontSize = font_size;
        system->SetStyle(style);
        RecordingCanvas canvas;
        const PaintedDiagram painted = PaintDiagramReportingIn(*system, {792, 555, kDiagramMargins},
                                                               canvas, false, 1.0, false);
        EXPECT_TRUE(painted.Drawn);
        std::vector<std::string> written;
        for (const RecordedText& text : canvas.Texts) {
            if (text.FontName == "Labels") written.push_back(text.Text);
        }
        return std::pair{written, painted.LabelsLeftOut};
    };
    const auto [all_labels, none_left_out] = paint_with_labels_of(4);
    EXPECT_TRUE(none_left_out.empty());
    ASSERT_GE(all_labels.size(), 3U);

    const auto [written, left_out] = paint_with_labels_of(60);
    EXPECT_FALSE(left_out.empty());
    std::vector<std::string> accounted = written;
    accounted.insert(accounted.end(), left_out.begin(), left_out.end());
    std::sort(accounted.begin(), accounted.end());
    std::vector<std::string> expected = all_labels;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(accounted, expected);
}

TEST(AxisLabelLayout, KeepsClearOfTheTickLabelsOfAOneOverTAxis) {
    auto system = ReadDataTable(SplitDataFile(kFeOT).Rows, RandomSeed::Of(2)).System;
    ASSERT_TRUE(system);
    DiagramChoices choices;
    choices.TemperatureAxis = TemperatureAxisMode::InverseTemperature;
    choices.Axes[kSlotZ] = "1/T";
    ASSERT_FALSE(ApplyDiagramChoices(*system, choices));
    system->SetCanvasWidth(792);
    system->SetCanvasHeight(555);
    DrawingStyle style = system->Style();
    style.TickFontName = "Ticks";
    style.AxisLabelFontName = "Titles";
    system->SetStyle(style);
    struct Box {
        int Left, Top, Right, Bottom;
    };
    auto box_of = [](const RecordedText& text) {
        const TextSize size = RecordingCanvas::ExtentOf(text.Text, text.FontSize);
        return Box{text.X, text.Y, text.X + size.Width, text.Y + size.Height};
    };
    for (auto [azimuth, elevation] : {std::pair{45, 30}, {0, 0}, {200, 15}, {120, -20}}) {
        system->SetAzimuth(azimuth);
        system->SetElevation(elevation);
        RecordingCanvas canvas;
        ASSERT_TRUE(system->DrawDiagram(canvas, false));
        ASSERT_FALSE(canvas.TextsNamed("1/T").empty());
        for (const RecordedText& title : canvas.Texts) {
            if (title.FontName != "Titles") continue;
            const Box t = box_of(title);
            for (const RecordedText& label : canvas.Texts) {
                if (label.FontName != "Ticks") continue;
                const Box l = box_of(label);
                EXPECT_FALSE(t.Left < l.Right && l.Left < t.Right && t.Top < l.Bottom &&
                             l.Top < t.Bottom)
                    << title.Text << " over " << label.Text << " at " << azimuth << "/"
                    << elevation;
            }
        }
    }
}

}  // namespace
}  // namespace molvex
