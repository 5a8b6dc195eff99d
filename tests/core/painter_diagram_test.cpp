// The painter on real diagrams: the model is computed by the stage pipeline
// and the regions are drawn in the draw order it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/painter.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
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
        for (const auto& phase : system->Phases()) {
            if (phase->Name() == name) return phase.get();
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

TEST_F(DiagramPainterTest, MarginsApplyToOnePaintOnly) {
    RecordingCanvas canvas;
    ASSERT_TRUE(system->DrawWithMargins(canvas, true, 0.7, false, {50, 50, 50, 50}));
    // The box fills the canvas less 50 pixels on its tighter side: here the
    // height, and the box's top corner has no ticks beyond it.
    int top = 600;
    for (const RecordedLine& line : canvas.Lines) top = std::min({top, line.From.Y, line.To.Y});
    EXPECT_NEAR(top, 50, 1);  // give or take the rounding down of the projection
    EXPECT_TRUE(canvas.TextsNamed("Fe-Cr-O").empty());
    EXPECT_EQ(system->View().MarginLeft, 130);
    EXPECT_EQ(system->View().MarginBottom, 120);
    EXPECT_TRUE(system->Stages().LayoutChanged);
}

}  // namespace
}  // namespace molvex
