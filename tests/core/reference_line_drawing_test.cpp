// Reference lines on the painter's recording canvas: their labels keep clear
// of the phase labels and the axes (moved along the line or left out and
// reported), and each line is drawn in its own style.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/painter.h"
#include "core/reference_lines.h"
#include "core/stage_pipeline.h"
#include "recording_canvas.h"

namespace molvex {
namespace {

std::unique_ptr<SystemModel> Example(const std::string& name) {
    std::ifstream file(std::string(MOLVEX_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    auto system = ReadDataTable(SplitDataFile(bytes.str()).Rows, RandomSeed::Of(1)).System;
    EXPECT_TRUE(system) << name;
    if (!system) return system;
    // The examples' own way of drawing: X and Y the second and third
    // components, the first the projection axis.
    DiagramChoices choices;
    const auto& axes = system->Axes();
    choices.Axes = {axes[1]->Label(), axes[2]->Label(), "none", axes[0]->Label()};
    EXPECT_FALSE(ApplyDiagramChoices(*system, choices)) << name;
    system->SetCanvasWidth(792);
    system->SetCanvasHeight(555);
    return system;
}

struct Painted {
    RecordingCanvas Canvas;
    PaintedDiagram Result;
};

std::unique_ptr<Painted> Paint(SystemModel& system, int label_font_size) {
    DrawingStyle style = system.Style();
    style.PhaseLabelFontName = "Labels";
    style.PhaseLabelFontSize = label_font_size;
    system.SetStyle(style);
    auto painted = std::make_unique<Painted>();
    // In the model's own view, which Project follows.
    painted->Result =
        PaintDiagramReportingIn(system, FrameOf(system.View()), painted->Canvas, false, 1.0, true);
    EXPECT_TRUE(painted->Result.Drawn);
    return painted;
}

using Box = std::array<int, 4>;

Box BoxOf(const RecordedText& text) {
    const TextSize size = RecordingCanvas::ExtentOf(text.Text, text.FontSize);
    return {text.X, text.Y, text.X + size.Width, text.Y + size.Height};
}

bool Overlap(const Box& a, const Box& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

bool IsLineName(const SystemModel& system, const std::string& text) {
    return std::any_of(system.ReferenceLines().begin(), system.ReferenceLines().end(),
                       [&](const auto& line) { return line->Name() == text; });
}

// Distance of a point from the screen segment of a reference line.
double DistanceFromLine(const SystemModel& system, const Phase& line, double x, double y) {
    const auto shape = ReferenceLineShape(system, line);
    const auto a = system.Project(shape[0][0], shape[0][1], shape[0][2]);
    const auto b = system.Project(shape[1][0], shape[1][1], shape[1][2]);
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double t = std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (a.X + t * dx), y - (a.Y + t * dy));
}

// The two examples with reference lines, at the usual label size and at
// larger ones: every line label is written clear of every other text (the
// phase labels, the other line labels, ticks, axis titles, caption), with a
// corner on its own line, or is named among the labels left out; the phase
// labels are written where they would be without any line.
TEST(ReferenceLineLabels, ClearOfPhaseLabelsAndAxesOrReportedLeftOut) {
    for (const char* example : {"cu-h2o.csv", "cu-s-o.csv"}) {
        for (int font_size : {12, 16, 24, 40}) {
            SCOPED_TRACE(std::string(example) + " at " + std::to_string(font_size));
            auto system = Example(example);
            ASSERT_TRUE(system);
            ASSERT_FALSE(system->ReferenceLines().empty());
            const auto painted = Paint(*system, font_size);
            const auto& texts = painted->Canvas.Texts;

            std::vector<std::string> lines_written;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                if (!IsLineName(*system, texts[i].Text) || texts[i].FontName != "Labels") continue;
                lines_written.push_back(texts[i].Text);
                for (std::size_t j = 0; j < texts.size(); ++j) {
                    if (j == i) continue;
                    EXPECT_FALSE(Overlap(BoxOf(texts[i]), BoxOf(texts[j])))
                        << texts[i].Text << " over " << texts[j].Text;
                }
                const auto& line =
                    **std::find_if(system->ReferenceLines().begin(), system->ReferenceLines().end(),
                                   [&](const auto& l) { return l->Name() == texts[i].Text; });
                const Box box = BoxOf(texts[i]);
                const double to_line = std::min(DistanceFromLine(*system, line, box[0], box[1]),
                                                DistanceFromLine(*system, line, box[0], box[3]));
                EXPECT_LE(to_line, 2.0) << texts[i].Text;
            }
            std::vector<std::string> accounted = lines_written;
            for (const std::string& name : painted->Result.LabelsLeftOut) {
                if (IsLineName(*system, name)) accounted.push_back(name);
            }
            std::vector<std::string> expected;
            for (const auto& line : system->ReferenceLines()) {
                if (!ReferenceLineShape(*system, *line).empty()) expected.push_back(line->Name());
            }
            std::sort(accounted.begin(), accounted.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(accounted, expected);
            if (font_size == 12) {
                EXPECT_EQ(lines_written.size(), expected.size()) << "all fit at the usual size";
            }

            // The phase labels do not move for the lines.
            auto phase_labels = [&](const RecordingCanvas& canvas) {
                std::vector<std::string> placed;
                for (const RecordedText& text : canvas.Texts) {
                    if (text.FontName == "Labels" && !IsLineName(*system, text.Text)) {
                        placed.push_back(text.Text + "@" + std::to_string(text.X) + "," +
                                         std::to_string(text.Y));
                    }
                }
                return placed;
            };
            for (int k = 0; k < static_cast<int>(system->ReferenceLines().size()); ++k) {
                system->ReferenceLineAt(k).SetStyle(DrawStyle::Invisible);
            }
            EXPECT_EQ(phase_labels(Paint(*system, font_size)->Canvas),
                      phase_labels(painted->Canvas));
        }
    }
}

// Each line in its own style: its colour (dark blue until given another),
// the frame's colour and width as a frame, nothing when invisible; its label
// only when shown.
TEST(ReferenceLineStyle, ColourStyleAndLabelOfEachLine) {
    auto system = Example("cu-h2o.csv");
    ASSERT_TRUE(system);
    ASSERT_EQ(system->ReferenceLines().size(), 2u);
    Phase& h2 = system->ReferenceLineAt(0);
    Phase& o2 = system->ReferenceLineAt(1);
    EXPECT_EQ(h2.Color(), kReferenceLineColor);
    constexpr PackedColor kRed = MakeColor(200, 0, 0);
    const PackedColor frame = system->Style().FrameColor;
    const int frame_width = system->Style().FrameWidth;
    // The dashes drawn in a colour and width.
    auto dashes = [](const RecordingCanvas& canvas, PackedColor color, int width) {
        return std::count_if(
            canvas.Lines.begin(), canvas.Lines.end(),
            [&](const RecordedLine& line) { return line.Color == color && line.Width == width; });
    };
    auto written = [](const RecordingCanvas& canvas, const std::string& text) {
        return std::any_of(canvas.Texts.begin(), canvas.Texts.end(),
                           [&](const RecordedText& t) { return t.Text == text; });
    };
    const auto both_blue = dashes(Paint(*system, 12)->Canvas, kReferenceLineColor, 1);
    h2.SetStyle(DrawStyle::Invisible);
    const auto o2_alone = dashes(Paint(*system, 12)->Canvas, kReferenceLineColor, 1);
    ASSERT_GT(o2_alone, 10);
    ASSERT_GT(both_blue - o2_alone, 10);
    const struct Case {
        const char* What;
        DrawStyle Style;
        bool ShowLabel;
        PackedColor H2Color;  // what the H2 line's dashes are drawn in
        int H2Width;
    } cases[] = {
        {"recoloured", DrawStyle::Paint, true, kRed, 1},
        {"framed, no label", DrawStyle::Frame, false, frame, frame_width},
        {"invisible", DrawStyle::Invisible, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        h2.SetStyle(c.Style);
        h2.SetColor(kRed);
        h2.SetShowLabel(c.ShowLabel);
        const auto painted = Paint(*system, 12);
        EXPECT_EQ(dashes(painted->Canvas, kReferenceLineColor, 1), o2_alone);
        const auto h2_dashes =
            c.Style == DrawStyle::Invisible ? 0 : dashes(painted->Canvas, c.H2Color, c.H2Width);
        EXPECT_EQ(h2_dashes, c.Style == DrawStyle::Invisible ? 0 : both_blue - o2_alone);
        EXPECT_EQ(dashes(painted->Canvas, kRed, 1), c.H2Color == kRed ? h2_dashes : 0);
        EXPECT_EQ(written(painted->Canvas, h2.Name()),
                  c.ShowLabel && c.Style != DrawStyle::Invisible);
        EXPECT_TRUE(written(painted->Canvas, o2.Name()));
        // A label the user hid is not reported as left out.
        EXPECT_TRUE(painted->Result.LabelsLeftOut.empty());
    }
}

}  // namespace
}  // namespace molvex
