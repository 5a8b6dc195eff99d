/*
 * Tests BuildEqPointTable and the text written from it. The header has one coordinate column per
 * shown axis and one "Phase k" column per entry of a point. LogAOfAllPhases adds a column per
 * phase. Each row gives a point's coordinates and the names of its entries, and points that lie on
 * the W lower limit are left out. Axes set to show inverses give reciprocals under their display
 * label. QuoteCell and EqPointTableText write the table as separated text. The model tests run
 * UpdateModelStages first so that the model has points to list.
 */
#include "core/eq_point_table.h"

#include <gtest/gtest.h>

#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"

namespace molvex {
namespace {

using Cells = std::vector<std::string>;

// The axis shows reciprocals, under `label`.
void ShowInverse(Axis& axis, const std::string& label) {
    axis.SetShowInverse(true);
    axis.SetDisplayLabel(label);
}

// A system of dimension d gives d coordinate columns and d phase columns, and every row has the
// header's length.
TEST(EqPointTable, ColumnsFollowTheDiagramsDimension) {
    const struct {
        std::vector<PhaseData> phases;
        std::array<int, 4> display;
        Cells header;
    } cases[] = {
        {{{"P", {1, 1}, 0}}, {0, 1, kNoAxis, kNoAxis}, {"A", "B", "Phase 1", "Phase 2"}},
        {{{"P", {1, 1, 1}, 0}},
         {0, 1, 2, kNoAxis},
         {"A", "B", "C", "Phase 1", "Phase 2", "Phase 3"}},
        {{{"P", {1, 1, 1, 1}, 0}},
         {0, 1, 2, 3},
         {"A", "B", "C", "D", "Phase 1", "Phase 2", "Phase 3", "Phase 4"}},
    };
    for (const auto& c : cases) {
        auto system = MakeKJSystem(c.phases, c.display);
        ASSERT_TRUE(UpdateModelStages(*system));
        const EqPointTable table = BuildEqPointTable(*system, {});
        EXPECT_EQ(table.Header, c.header);
        ASSERT_FALSE(table.Rows.empty());
        for (const Cells& row : table.Rows) EXPECT_EQ(row.size(), c.header.size());
    }
}

TEST(EqPointTable, RowsNameThePhasesAndLimitsAndSkipTheWLimits) {
    // X + Y + Z + W ≤ 0 meets every corner of the box -1..1 at W = -(X + Y + Z);
    // X + Y + Z ≤ 0.5, free in W, also meets the W lower limit far out.
    auto system = MakeKJSystem({{"P", {1, 1, 1, 1}, 0}, {"Q", {1, 1, 1, 0}, 0.5}}, {0, 1, 2, 3});
    ASSERT_TRUE(UpdateModelStages(*system));
    const EqPointTable table = BuildEqPointTable(*system, {});
    std::size_t on_w_limit = 0;
    for (const auto& point : system->Points()) {
        for (const Phase* entry : point->Entries) {
            // The bool counts as 0 or 1, so this counts the points that have the W lower limit
            // among their entries.
            on_w_limit += entry == system->CalcList()[kWLowerLimitSlot];
        }
    }
    ASSERT_GT(on_w_limit, 0u);
    // Rows plus skipped points make up all points, so the points on the W lower limit are exactly
    // the ones left out.
    EXPECT_EQ(table.Rows.size() + on_w_limit, system->Points().size());
    const Cells& first = table.Rows.front();  // C, B and A lower limits with P
    // W = -(X + Y + Z) = 3 at the corner (-1, -1, -1); the entries are listed C, B, A, then P.
    EXPECT_EQ(first, (Cells{"-1", "-1", "-1", "3", "C lower limit", "B lower limit",
                            "A lower limit", "P"}));
}

TEST(EqPointTable, InverseAxesShowReciprocalsUnderTheirInverseLabel) {
    // The two trailing arguments give the box 1..4, as the comment below on X + Y ≤ 0.5 shows.
    auto system = MakeKJSystem({{"P", {1, 1}, 0.5}}, {0, 1, kNoAxis, kNoAxis}, 1, 4);
    ShowInverse(system->AxisAt(0), "1/A");
    ASSERT_TRUE(UpdateModelStages(*system));
    EqPointTableOptions options;
    // Three significant digits turn 1 / 3.5 = 0.285714... into "0.286".
    options.SignificantDigits = 3;
    const EqPointTable table = BuildEqPointTable(*system, options);
    EXPECT_EQ(table.Header[0], "1/A");
    ASSERT_EQ(table.Rows.size(), 0u);  // X + Y ≤ 0.5 misses the box 1..4

    // X + Y = 4.5 crosses the box at (3.5, 1) and (1, 3.5), the two rows checked below.
    auto in_box = MakeKJSystem({{"P", {1, 1}, 4.5}}, {0, 1, kNoAxis, kNoAxis}, 1, 4);
    ShowInverse(in_box->AxisAt(0), "1/A");
    ASSERT_TRUE(UpdateModelStages(*in_box));
    const EqPointTable shown = BuildEqPointTable(*in_box, options);
    ASSERT_EQ(shown.Rows.size(), 2u);
    EXPECT_EQ(shown.Rows[0], (Cells{"0.286", "1", "B lower limit", "P"}));  // X = 3.5
    EXPECT_EQ(shown.Rows[1], (Cells{"1", "3.5", "A lower limit", "P"}));    // X = 1
}

TEST(EqPointTable, LogActivityColumnsForEveryPhase) {
    auto system = MakeKJSystem({{"P", {1, 1}, 0.5}, {"Q", {1, 0}, 2}}, {0, 1, kNoAxis, kNoAxis});
    ASSERT_TRUE(UpdateModelStages(*system));
    EqPointTableOptions options;
    // Adds one "log a(name)" column per phase after the phase columns.
    options.LogAOfAllPhases = true;
    const EqPointTable table = BuildEqPointTable(*system, options);
    EXPECT_EQ(table.Header, (Cells{"A", "B", "Phase 1", "Phase 2", "log a(P)", "log a(Q)"}));
    // Q's plane X = 2 lies outside the box -1..1, so P alone is stable, and a stable phase has log
    // a = 0.
    for (const Cells& row : table.Rows) EXPECT_EQ(row[4], "0");  // P is stable at every point
}

// Only what differs from 0 by rounding alone is shown as 0 (the golden
// outputs hold the noisy cases of the examples): a small coordinate that the
// data put there stays, here the plane X = 1E-6 in the box -1..1.
TEST(EqPointTable, SmallButRealCoordinatesStay) {
    auto system = MakeKJSystem({{"P", {1, 0}, 1e-6}}, {0, 1, kNoAxis, kNoAxis});
    ASSERT_TRUE(UpdateModelStages(*system));
    const EqPointTable table = BuildEqPointTable(*system, {});
    ASSERT_FALSE(table.Rows.empty());
    // The exponent is written with a capital E and no zero padding.
    for (const Cells& row : table.Rows) EXPECT_EQ(row[0], "1E-6");
}

TEST(EqPointTable, WithoutPointsOnlyTheHeaderIsLeft) {
    auto system = MakeKJSystem({{"P", {1, 1}, 0}}, {0, 1, kNoAxis, kNoAxis});
    // Deselecting the only phase leaves nothing to search.
    ASSERT_TRUE(system->RebuildCalcList({false}));
    ASSERT_TRUE(UpdateModelStages(*system));
    const EqPointTable table = BuildEqPointTable(*system, {});
    EXPECT_TRUE(table.Rows.empty());
    // Without rows the text is just the header and its line end.
    EXPECT_EQ(EqPointTableText(table, ',', "\r\n"), "A,B,Phase 1,Phase 2\r\n");
}

// A cell is quoted only when it holds the separator, a double quote, CR or LF. Quotes inside are
// doubled, a comma is left alone under a tab separator, and an empty cell stays empty.
TEST(EqPointTable, CellsHoldingTheSeparatorAQuoteOrALineBreakAreQuoted) {
    const struct {
        const char* cell;
        char separator;
        const char* written;
    } cases[] = {
        {"Fe2O3", ',', "Fe2O3"},
        {"Fe,Cr", ',', "\"Fe,Cr\""},
        {"Fe,Cr", '\t', "Fe,Cr"},
        {"a\tb", '\t', "\"a\tb\""},
        {"say \"hi\"", '\t', "\"say \"\"hi\"\"\""},
        {"two\nlines", ',', "\"two\nlines\""},
        {"cr\r", ',', "\"cr\r\""},
        {"", ',', ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteCell(c.cell, c.separator), c.written) << c.cell;

    // Aggregate order: the header first, then the rows.
    const EqPointTable table{{"A", "Phase 1"}, {{"-1.5", "Fe,O"}, {"2", "FeO"}}};
    EXPECT_EQ(EqPointTableText(table, ',', "\n"), "A,Phase 1\n-1.5,\"Fe,O\"\n2,FeO\n");
    // The last row also ends with the line end.
    EXPECT_EQ(EqPointTableText(table, '\t', "\r\n"), "A\tPhase 1\r\n-1.5\tFe,O\r\n2\tFeO\r\n");
}

}  // namespace
}  // namespace molvex
