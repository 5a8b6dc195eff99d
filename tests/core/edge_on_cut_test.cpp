// A cut plane seen edge-on on the painter's recording canvas: its section's
// segments lie along one line, drawn in a darker tone of each phase's colour
// with a wider pen so that they can be seen; seen at an angle they keep the
// phases' own colours and the frame's width.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/painter.h"
#include "recording_canvas.h"

namespace molvex {
namespace {

std::unique_ptr<SystemModel> FeCrOCutAtLogAMinus70() {
    std::ifstream file(std::string(MOLVEX_EXAMPLES_DIR) + "/fe-cr-o.csv", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    auto system = ReadDataTable(SplitDataFile(bytes.str()).Rows, RandomSeed::Of(3)).System;
    EXPECT_TRUE(system);
    if (!system) return system;
    DiagramChoices choices;
    choices.Cuts.push_back({.Coefficients = {0, 0, 1, 0}, .Constant = -70});
    EXPECT_FALSE(ApplyDiagramChoices(*system, choices));
    system->SetCanvasWidth(792);
    system->SetCanvasHeight(555);
    return system;
}

// The pens the section's segments were drawn with: the lines in none of the
// box's, grid's or boundaries' colours.
std::set<std::pair<CanvasColor, int>> SegmentPens(const RecordingCanvas& canvas) {
    std::set<std::pair<CanvasColor, int>> pens;
    for (const RecordedLine& line : canvas.Lines) {
        if (line.Color == MakeColor(0, 0, 0) || line.Color == MakeColor(128, 128, 128)) continue;
        pens.insert({line.Color, line.Width});
    }
    return pens;
}

TEST(EdgeOnCutPlane, SegmentsInADarkerToneAndAWiderPen) {
    auto system = FeCrOCutAtLogAMinus70();
    ASSERT_TRUE(system);
    std::set<std::pair<CanvasColor, int>> phase_pens;
    const int frame_width = system->Style().FrameWidth;
    const struct {
        int Elevation;
        bool EdgeOn;
    } cases[] = {{30, false}, {0, true}, {-20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Elevation);
        system->SetElevation(c.Elevation);
        RecordingCanvas canvas;
        ASSERT_TRUE(system->DrawDiagram(canvas, false));
        if (phase_pens.empty()) {
            for (const Phase* phase : system->DiagramPhases()) {
                if (phase->Points().size() == 2) phase_pens.insert({phase->Color(), frame_width});
            }
            ASSERT_GE(phase_pens.size(), 3u);
        }
        const auto pens = SegmentPens(canvas);
        ASSERT_EQ(pens.size(), phase_pens.size());
        if (!c.EdgeOn) {
            EXPECT_EQ(pens, phase_pens);
            continue;
        }
        // Each phase's colour at 60 % in every channel, three pixels wide.
        std::set<std::pair<CanvasColor, int>> darker;
        for (const auto& [color, width] : phase_pens) {
            const Rgb rgb = ColorToRgb(color);
            darker.insert({MakeColor(rgb.Red * 3 / 5, rgb.Green * 3 / 5, rgb.Blue * 3 / 5), 3});
        }
        EXPECT_EQ(pens, darker);
    }
}

}  // namespace
}  // namespace molvex
