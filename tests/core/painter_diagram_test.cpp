// The painter on real diagrams: the model is computed by the stage pipeline
// and the regions are drawn in the draw order it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/painter.h"
#include "core/random_source.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "tests/core/recording_canvas.h"

namespace molvex {
namespace {

constexpr CanvasColor kBlack = MakeColor(0, 0, 0);

const char* const kFeCrO =
    "Version,3\n"
    "Dimension,3\n"
    "T,298.15\n"
    "Tvariability,0\n"
    "DiagramName,Fe-Cr-O\n"
    "AxisType,kJ,kJ,logA\n"
    "AxisLabel,mu(Fe),mu(Cr),log a(O2)\n"
    "CompositionLabel,Fe,Cr,O2\n"
    "LowerLimit,-300,-450,-140\n"
    "UpperLimit,0,0,0\n"
    "Phase,Fe,1,0,0,0\n"
    "Phase,Cr,0,1,0,0\n"
    "Phase,FeO,1,0,0.5,-251.4\n"
    "Phase,Fe3O4,3,0,2,-1015.4\n"
    "Phase,Fe2O3,2,0,1.5,-742.2\n"
    "Phase,Cr2O3,0,2,1.5,-1058.1\n"
    "Phase,FeCr2O4,1,2,2,-1343.8\n";

class DiagramPainterTest : public ::testing::Test {
  protected:
    DiagramPainterTest() {
        SetFixedRandomSeed(7);
        system = ReadDataTable(SplitDataFile(kFeCrO).Rows).System;
        SetFixedRandomSeed(std::nullopt);
        system->SetCanvasWidth(800);
        system->SetCanvasHeight(600);
    }

    RecordingCanvas Draw() {
        RecordingCanvas canvas;
        EXPECT_TRUE(system->DrawDiagram(canvas, false));
        return canvas;
    }

    TPhase* Phase(const std::string& name) {
        for (const auto& phase : system->pChemPhase) {
            if (phase->Name == name) return phase.get();
        }
        return nullptr;
    }

    // The chemical phases that have a region in the current result.
    std::vector<const TPhase*> PhasesWithPoints() const {
        std::vector<const TPhase*> phases;
        for (int i = 10; i < system->CalcPhaseCount; ++i) {
            const TPhase* phase = system->pCalcPhase[i];
            if (phase->Kind == pkChemical && !phase->EqPntList.empty()) phases.push_back(phase);
        }
        return phases;
    }

    std::vector<CanvasPoint> Projected(const TBSPPolygon& piece) const {
        std::vector<CanvasPoint> points;
        for (const TPntInBSPPolygon& v : piece.Vertices) {
            const auto p = system->Project(v.Pos[0], v.Pos[1], v.Pos[2]);
            points.push_back({p.X, p.Y});
        }
        return points;
    }

    // The pieces that show a phase: those between two chemical phases or a
    // chemical phase and a wall of the box (never the wall's own side).
    std::vector<const TBSPPolygon*> PhasePieces() const {
        std::vector<const TBSPPolygon*> pieces;
        for (const TBSPPolygon* piece : system->BSPOrder) {
            const TEqPlane& plane = *system->EqPlaneList[piece->PlaneIndex];
            if (plane.Phase[1]->Kind == pkChemical) pieces.push_back(piece);
        }
        return pieces;
    }

    std::unique_ptr<TMolvexSystem> system;
};

bool Filled(const RecordingCanvas& canvas, CanvasColor color) {
    return std::any_of(canvas.Polygons.begin(), canvas.Polygons.end(),
                       [&](const RecordedPolygon& p) { return p.Filled && p.Fill == color; });
}

TEST_F(DiagramPainterTest, RegionsArePaintedBackToFrontInTheViewersPhase) {
    const RecordingCanvas canvas = Draw();
    ASSERT_EQ(system->CutPlaneCount, 1);
    const auto pieces = PhasePieces();
    ASSERT_GE(pieces.size(), PhasesWithPoints().size());
    ASSERT_EQ(canvas.Polygons.size(), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const RecordedPolygon& polygon = canvas.Polygons[i];
        EXPECT_EQ(polygon.Points, Projected(*pieces[i])) << i;
        EXPECT_TRUE(polygon.Filled);
        EXPECT_FALSE(polygon.Outlined);  // the fill has no outline of its own
        // The fill is the phase on the viewer's side of the plane.
        const TEqPlane& plane = *system->EqPlaneList[pieces[i]->PlaneIndex];
        const TPhase* shown = plane.Phase[0]->Color == polygon.Fill && plane.Phase[0]->Kind == 0
                                  ? plane.Phase[0]
                                  : plane.Phase[1];
        EXPECT_EQ(shown->Color, polygon.Fill) << i;
        const TPhase* hidden = shown == plane.Phase[0] ? plane.Phase[1] : plane.Phase[0];
        if (hidden->Kind == pkChemical) {
            double toward = 0;
            for (int k = 0; k < 3; ++k) {
                toward += plane.Normal[k] * (shown->LabelPos[k] - hidden->LabelPos[k]);
            }
            EXPECT_GE(toward * plane.ViewSide, 0) << i;
        }
    }
    // Every phase with a region shows its colour and is labelled once.
    for (const TPhase* phase : PhasesWithPoints()) {
        EXPECT_TRUE(Filled(canvas, phase->Color)) << phase->Name;
        EXPECT_EQ(canvas.TextsNamed(phase->Name).size(), 1u) << phase->Name;
    }
}

TEST_F(DiagramPainterTest, OnlyBoundaryEdgesAreStrokedThinAndBlack) {
    const RecordingCanvas canvas = Draw();
    std::size_t boundaryEdges = 0;
    for (const TBSPPolygon* piece : PhasePieces()) {
        boundaryEdges += std::count_if(piece->Vertices.begin(), piece->Vertices.end(),
                                       [](const TPntInBSPPolygon& v) { return v.IsEdge; });
    }
    // The region lines come after the first polygon and before the labels.
    const auto first =
        std::find_if(canvas.Log.begin(), canvas.Log.end(),
                     [](const std::string& op) { return op.rfind("Polygon", 0) == 0; });
    ASSERT_NE(first, canvas.Log.end());
    const auto labels =
        std::find(first, canvas.Log.end(), "FontName " + system->PhaseLabelFontName);
    const auto regionLines = std::count_if(
        first, labels, [](const std::string& op) { return op.rfind("LineTo", 0) == 0; });
    EXPECT_EQ(static_cast<std::size_t>(regionLines), boundaryEdges);
    EXPECT_TRUE(std::find(first, labels, "PenWidth 0") != labels);
}

TEST_F(DiagramPainterTest, FramedAndInvisiblePhasesLetThePhaseBehindShow) {
    TPhase* framed = Phase("Cr2O3");
    TPhase* invisible = Phase("Fe3O4");
    framed->DrawStyle = dsFrame;
    invisible->DrawStyle = dsInvisible;
    const RecordingCanvas canvas = Draw();
    EXPECT_FALSE(Filled(canvas, framed->Color));
    EXPECT_FALSE(Filled(canvas, invisible->Color));
    const auto frameLines = canvas.LinesIn(system->FrameColor);
    ASSERT_FALSE(frameLines.empty());
    for (const RecordedLine& line : frameLines) EXPECT_EQ(line.Width, system->FrameWidth);
    // Both keep their labels.
    EXPECT_EQ(canvas.TextsNamed("Cr2O3").size(), 1u);
    EXPECT_EQ(canvas.TextsNamed("Fe3O4").size(), 1u);
    // The other phases are still painted.
    EXPECT_TRUE(Filled(canvas, Phase("Fe")->Color));
}

TEST_F(DiagramPainterTest, PiecesOfAnOlderPlaneListAreSkipped) {
    Draw();
    const std::size_t before = PhasePieces().size();
    system->BSPOrder.front()->PlaneIndex = static_cast<int>(system->EqPlaneList.size()) + 5;
    RecordingCanvas canvas;
    PaintUpToDateDiagram(*system, canvas, false, 1, true);
    EXPECT_LE(canvas.Polygons.size(), before);
}

TEST_F(DiagramPainterTest, ASectionDrawsOneSegmentPerPhaseInDepthOrder) {
    ASSERT_TRUE(UpdateModelStages(*system));
    ASSERT_TRUE(system->AddCutPlane({0, 0, 1, 0}, -70));  // log a(O2) = −70
    const RecordingCanvas canvas = Draw();
    ASSERT_EQ(system->CutPlaneCount, 2);
    EXPECT_TRUE(canvas.Polygons.empty());
    std::vector<CanvasColor> expected;
    for (int slot : system->SegmentOrder) {
        const TPhase& phase = *system->pCalcPhase[slot];
        if (phase.EqPntList.size() == 2) expected.push_back(phase.Color);
    }
    ASSERT_GE(expected.size(), 3u);
    std::vector<CanvasColor> drawn;
    for (const RecordedLine& line : canvas.Lines) {
        if (line.Width == system->FrameWidth) drawn.push_back(line.Color);
    }
    EXPECT_EQ(drawn, expected);
    // Labels sit at each segment's label position.
    for (int slot : system->SegmentOrder) {
        const TPhase& phase = *system->pCalcPhase[slot];
        if (phase.EqPntList.size() != 2) continue;
        const auto texts = canvas.TextsNamed(phase.Name);
        ASSERT_EQ(texts.size(), 1u) << phase.Name;
        const auto at = system->Project(phase.LabelPos[0], phase.LabelPos[1], phase.LabelPos[2]);
        const TextSize size = RecordingCanvas::ExtentOf(phase.Name, 12);
        EXPECT_EQ(texts[0].X, at.X - size.Width / 2) << phase.Name;
        EXPECT_EQ(texts[0].Y, at.Y - size.Height / 2) << phase.Name;
    }
}

TEST_F(DiagramPainterTest, AModelThatCannotBeSetUpDrawsNothing) {
    TMolvexSystem flat(1, 300);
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
    EXPECT_EQ(system->MarginLeft, 130);
    EXPECT_EQ(system->MarginBottom, 120);
    EXPECT_TRUE(system->LayoutChanged);
}

}  // namespace
}  // namespace molvex
