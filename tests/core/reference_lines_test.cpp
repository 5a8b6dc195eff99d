/*
 * Builds a copper-in-water diagram from an inline table and checks the reference lines it reads.
 * Line rows become reference lines, kept apart from the phases. On the pH–E view, the two water
 * lines run as straight segments ending on the box. All three lines are listed at the end of the
 * drawing conditions.
 */
#include "core/reference_lines.h"

#include <gtest/gtest.h>

#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/drawing_conditions.h"
#include "core/stage_pipeline.h"

namespace molvex {
namespace {

// Cu in water on pH and E axes, with the two water lines and a line that
// leans on the projection axis (it has Cu in it).
const char* const kTable =
    "Version,3\nDimension,3\nT,298.15\n"
    "AxisType,kJ,p,E\nAxisLabel,mu(Cu),pH,E\nCompositionLabel,Cu,H+,e\n"
    "LowerLimit,-300,-2,-1.5\nUpperLimit,300,16,2\n"
    "Phase,Cu,1,0,0,0\nPhase,Cu2+,1,0,-2,65.49,-6\n"
    "Line,H2,0,2,2,0\nLine,O2,0,-4,-4,474.258,0\nLine,leaning,1,0,-2,0\n";

// Reads the table with seed 1 and puts pH on X, E on Y, no Z and mu(Cu) on the projection axis; a
// false result from ApplyDiagramChoices means the choices took. It runs the stages before
// returning, so each test gets an updated model.
std::unique_ptr<SystemModel> Diagram() {
    DataTableResult read = ReadDataTable(SplitDataFile(kTable).Rows, RandomSeed::Of(1));
    EXPECT_TRUE(read.System);
    DiagramChoices choices;
    choices.Axes = {"pH", "E", "none", "mu(Cu)"};
    EXPECT_FALSE(ApplyDiagramChoices(*read.System, choices));
    UpdateModelStages(*read.System);
    return std::move(read.System);
}

TEST(ReferenceLines, ReadAsLinesNotPhases) {
    const auto system = Diagram();
    // Only the two Phase rows count as phases; the three Line rows keep their file order.
    EXPECT_EQ(system->Phases().size(), 2u);
    ASSERT_EQ(system->ReferenceLines().size(), 3u);
    EXPECT_EQ(system->ReferenceLines()[1]->Name(), "O2");
}

TEST(ReferenceLines, WaterLinesWhereTheNernstEquationsPutThem) {
    const auto system = Diagram();
    // E = -0.0592 pH and E = 1.229 - 0.0592 pH, from pH -2 to 16.
    const double slope = -298.15 * kLogAEnergyPerKelvin / -kKJPerVolt;
    const struct {
        int Line;
        double E0;
    } cases[] = {{0, 0}, {1, 474.258 / 4 / -kKJPerVolt}};
    for (const auto& c : cases) {
        const auto shape = ReferenceLineShape(*system, *system->ReferenceLines()[c.Line]);
        ASSERT_EQ(shape.size(), 2u);
        for (const auto& end : shape) {
            EXPECT_NEAR(end[1], c.E0 + slope * end[0], 1e-9) << c.Line;
            // Each end lies on an edge of the box: pH -2 or 16, or E -1.5 or 2.
            EXPECT_TRUE(end[0] == -2 || end[0] == 16 || end[1] == -1.5 || end[1] == 2);
        }
    }
    EXPECT_NEAR(cases[1].E0, 1.229, 1e-3);
    EXPECT_TRUE(ReferenceLineShape(*system, *system->ReferenceLines()[2]).empty());
}

TEST(ReferenceLines, ListedInTheDrawingConditions) {
    const auto system = Diagram();
    const auto lines = DrawingConditionsLines(*system, {});
    const auto heading =
        std::find(lines.begin(), lines.end(), "---------- Reference lines ----------");
    ASSERT_NE(heading, lines.end());
    // The heading plus exactly three rows means it is the last section, with one row per line,
    // even the one without a shape.
    EXPECT_EQ(lines.end() - heading, 4);
    EXPECT_EQ(heading[1].substr(0, 3), "H2\t");
}

}  // namespace
}  // namespace molvex
