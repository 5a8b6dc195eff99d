/*
 * Checks how axis ticks are chosen. TickInterval turns a range and a division count into a step.
 * ComputeNormalTicks or ComputeInverseTicks then fills a TickList with values and labels at that
 * step. TickHasLabel decides which ticks show their label, from the step, a count of steps and
 * whether the axis is inverse. Each test computes the interval first and hands it to the tick
 * functions, as ComputeTicks does for the displayed axes of a SystemModel.
 */
#include "core/ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"

namespace molvex {
namespace {

// One row of expectations: a range, the divisions asked for, the step count given to TickHasLabel
// as num_interval, and the interval TickInterval must return.
struct TickTable {
    double Lower, Upper;
    int Divisions, NumInterval;
    double Interval;
    std::vector<std::string> Labels;    // every tick, in order
    std::vector<std::string> Labelled;  // the ticks that carry their label
};

// Only the first TickCount entries of the list are read; later slots are not part of the result.
std::vector<std::string> AllLabels(const TickList& ticks) {
    std::vector<std::string> labels;
    for (int i = 0; i < ticks.TickCount; ++i) labels.push_back(ticks.Ticks[i].TickLabel);
    return labels;
}

// Keeps, in tick order, the labels of the ticks that TickHasLabel accepts on a normal, not
// inverse, axis.
std::vector<std::string> Labelled(const TickList& ticks, double interval, int num_interval) {
    std::vector<std::string> labels;
    for (int i = 0; i < ticks.TickCount; ++i) {
        if (TickHasLabel(ticks.Ticks[i].TickValue, interval, num_interval, false)) {
            labels.push_back(ticks.Ticks[i].TickLabel);
        }
    }
    return labels;
}

TEST(TicksTest, NormalAxesFollowTheTable) {
    const TickTable tables[] = {
        {-120,
         20,
         8,
         2,
         10,
         {"-120", "-110", "-100", "-90", "-80", "-70", "-60", "-50", "-40", "-30", "-20", "-10",
          "0", "10", "20"},
         {"-120", "-100", "-80", "-60", "-40", "-20", "0", "20"}},
        {0,
         1,
         8,
         2,
         0.1,
         {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"},
         {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
        {-30,
         5,
         8,
         2,
         4,
         {"-28", "-24", "-20", "-16", "-12", "-8", "-4", "0", "4"},
         {"-24", "-16", "-8", "0"}},
        {0, 35, 1, 2, 30, {"0", "30"}, {"0"}},
        {-1,
         1,
         8,
         2,
         0.2,
         {"-1", "-0.8", "-0.6", "-0.4", "-0.2", "0", "0.2", "0.4", "0.6", "0.8", "1"},
         {"-0.8", "-0.4", "0", "0.4", "0.8"}},
        {300,
         400,
         8,
         15,
         10,
         {"300", "310", "320", "330", "340", "350", "360", "370", "380", "390", "400"},
         {"300"}},
        {0, 10, 4, 1, 2, {"0", "2", "4", "6", "8", "10"}, {"0", "2", "4", "6", "8", "10"}},
        {0,
         20,
         8,
         2,
         2,
         {"0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20"},
         {"0", "4", "8", "12", "16", "20"}},
    };
    for (const TickTable& table : tables) {
        SCOPED_TRACE(std::to_string(table.Lower) + " .. " + std::to_string(table.Upper));
        // In every row the expected interval is the range over the divisions, cut to its leading
        // digit: 140 / 8 = 17.5 gives 10, 35 / 8 = 4.375 gives 4, and 1 / 8 = 0.125 gives 0.1.
        const double interval = TickInterval(table.Lower, table.Upper, table.Divisions);
        EXPECT_DOUBLE_EQ(interval, table.Interval);
        TickList ticks;
        ComputeNormalTicks(table.Lower, table.Upper, interval, ticks);
        EXPECT_EQ(AllLabels(ticks), table.Labels);
        // In every row the labelled ticks are the multiples of interval × NumInterval. For -30 ..
        // 5 that is 4 × 2 = 8, so -24, -16, -8 and 0 carry labels while -28 and 4 do not.
        EXPECT_EQ(Labelled(ticks, interval, table.NumInterval), table.Labelled);
    }
}

TEST(TicksTest, TwentyDivisionsLabelEverySecondTickFromTheLowerEnd) {
    const double interval = TickInterval(-60, 0, 20);
    // 60 / 20 = 3 already has a single digit, so it is kept as it is, and 21 ticks run from -60 to
    // 0.
    EXPECT_EQ(interval, 3);
    TickList ticks;
    ComputeNormalTicks(-60, 0, interval, ticks);
    ASSERT_EQ(ticks.TickCount, 21);
    for (int i = 0; i < ticks.TickCount; ++i) {
        // With num_interval 2 the even-indexed ticks, -60, -54 and so on, are the labelled ones.
        EXPECT_EQ(TickHasLabel(ticks.Ticks[i].TickValue, interval, 2, false), i % 2 == 0) << i;
    }
}

TEST(TicksTest, InverseAxisStepsGrowSoTicksNeverCrowd) {
    // The limits are the reciprocals of 1000 and 500; their difference of 0.001 over 8 divisions
    // is 1.25e-4, cut to 1e-4.
    const double interval = TickInterval(1.0 / 1000, 1.0 / 500, 8);
    EXPECT_DOUBLE_EQ(interval, 1e-4);
    TickList ticks;
    ComputeInverseTicks(1.0 / 1000, 1.0 / 500, interval, ticks);
    // Labels show the reciprocal of each tick value, and the step between labels widens from 50 to
    // 100 after 700.
    EXPECT_EQ(AllLabels(ticks),
              (std::vector<std::string>{"500", "550", "600", "650", "700", "800", "900", "1000"}));
    const double values[] = {500, 550, 600, 650, 700, 800, 900, 1000};
    for (int i = 0; i < ticks.TickCount; ++i) {
        EXPECT_DOUBLE_EQ(ticks.Ticks[i].TickValue, 1 / values[i]);
        // On this inverse axis every tick carries its label, even with num_interval 7.
        EXPECT_TRUE(TickHasLabel(ticks.Ticks[i].TickValue, interval, 7, true));
    }
}

TEST(TicksTest, InverseAxisWithoutPositiveLimitsGetsNormalTicks) {
    TickList ticks;
    // With a negative lower limit the ticks are plain multiples of the 0.0005 step, running across
    // zero.
    ComputeInverseTicks(-0.001, 0.002, 0.0005, ticks);
    EXPECT_EQ(AllLabels(ticks), (std::vector<std::string>{"-0.001", "-0.0005", "0", "0.0005",
                                                          "0.001", "0.0015", "0.002"}));
}

TEST(TicksTest, IntervalIsNeverZeroAndEmptyRangesGetNoTicks) {
    // Ranges a hair below a power of ten, where the logarithm may round up.
    for (double r : {0.09999999999999999, 0.9999999999999999, 999.9999999999999}) {
        // Each range is 8 times a value just below 0.1, 1 or 1000, so one division sits right
        // under that power of ten.
        EXPECT_GT(TickInterval(0, r * 8, 8), 0) << r;
    }
    for (auto [lower, upper, divisions] :
         {std::tuple{5.0, 5.0, 8}, std::tuple{5.0, 1.0, 8}, std::tuple{0.0, 1.0, 0}}) {
        // An equal range, a reversed one and zero divisions all give interval 0. Both tick
        // functions turn that into an empty list, and TickHasLabel gives no label.
        const double interval = TickInterval(lower, upper, divisions);
        EXPECT_EQ(interval, 0);
        TickList ticks;
        ComputeNormalTicks(lower, upper, interval, ticks);
        ComputeInverseTicks(lower, upper, interval, ticks);
        EXPECT_EQ(ticks.TickCount, 0);
        EXPECT_FALSE(TickHasLabel(lower, interval, 2, false));
    }
}

TEST(TicksTest, AListNeverHoldsMoreThanItsHundredTicks) {
    TickList ticks;
    // A step of 1 over 0 .. 1000 would make 1001 ticks. The list stops at kMaxTicks and keeps the
    // ticks from the lower end, so the last one kept is 99.
    ComputeNormalTicks(0, 1000, 1, ticks);
    EXPECT_EQ(ticks.TickCount, kMaxTicks);
    EXPECT_EQ(ticks.Ticks[kMaxTicks - 1].TickLabel, "99");
    // The reciprocal range with a step of 1e-9 is capped in the same way.
    ComputeInverseTicks(1e-6, 1, 1e-9, ticks);
    EXPECT_EQ(ticks.TickCount, kMaxTicks);
}

TEST(TicksTest, TicksFollowTheDisplayedAxes) {
    // The three displayed axes reuse ranges from the table above, so their intervals and tick
    // counts of 15, 11 and 9 match those rows.
    SystemModel system(3, 300);
    system.SetAxis(0, AxisType::EnergyKJ, "x", "", -120, 20);
    system.SetAxis(1, AxisType::EnergyKJ, "y", "", 0, 1);
    system.SetAxis(2, AxisType::EnergyKJ, "z", "", -30, 5);
    ASSERT_TRUE(Accepted(system.SetDisplayAxes(0, 1, 2, kNoAxis)));
    DiagramTicks ticks;
    ComputeTicks(system, ticks);
    EXPECT_EQ(ticks.Interval, (std::array<double, 3>{10, 0.1, 4}));
    EXPECT_EQ(ticks.Axis[0].TickCount, 15);
    EXPECT_EQ(ticks.Axis[1].TickCount, 11);
    EXPECT_EQ(ticks.Axis[2].TickCount, 9);
}

// Ranges at the ends of the doubles, and divisions without end: the tick
// lists stay within their hundred entries, every tick is a number within the
// range, and none is there twice.
struct ExtremeTicks {
    // Becomes the instance's test name through the name generator below.
    const char* Name;
    double Lower, Upper;
    int Divisions;
    // Selects ComputeInverseTicks instead of ComputeNormalTicks.
    bool Inverse;
    int AtLeast;  // ticks expected at least
};

class ExtremeTicksTest : public ::testing::TestWithParam<ExtremeTicks> {};

TEST_P(ExtremeTicksTest, StayFewFiniteAndInTheirRange) {
    const ExtremeTicks& c = GetParam();
    const double interval = TickInterval(c.Lower, c.Upper, c.Divisions);
    // Even for the whole span of the doubles, where the width of the range itself does not fit in
    // a double, the interval must be a finite non-negative number.
    EXPECT_TRUE(std::isfinite(interval) && interval >= 0) << interval;
    TickList ticks;
    if (c.Inverse) {
        ComputeInverseTicks(c.Lower, c.Upper, interval, ticks);
    } else {
        ComputeNormalTicks(c.Lower, c.Upper, interval, ticks);
    }
    EXPECT_GE(ticks.TickCount, c.AtLeast);
    EXPECT_LE(ticks.TickCount, kMaxTicks);
    for (int i = 0; i < ticks.TickCount; ++i) {
        const double v = ticks.Ticks[i].TickValue;
        EXPECT_TRUE(std::isfinite(v)) << i;
        EXPECT_GE(v, c.Lower) << i;
        EXPECT_LE(v, c.Upper) << i;
        if (i > 0) {
            // Where the interval is below the spacing of doubles at that magnitude, as in
            // LastDigits, adding it leaves a value unchanged; this check catches the repeated
            // ticks that would follow.
            EXPECT_NE(v, ticks.Ticks[i - 1].TickValue) << i;
        }
        EXPECT_FALSE(ticks.Ticks[i].TickLabel.empty());
    }
}

// The largest finite double, so -kMax .. kMax spans every finite value.
constexpr double kMax = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Extremes, ExtremeTicksTest,
    ::testing::Values(ExtremeTicks{"HugeRange", -1e308, 1e308, 8, false, 11},  // every 2e307
                      ExtremeTicks{"WholeDoubles", -kMax, kMax, 8, false, 9},
                      ExtremeTicks{"WholeDoublesInOne", -kMax, kMax, 1, false, 0},
                      ExtremeTicks{"LastDigits", 1e300, 1.0000000000000002e300, 8, false, 0},
                      ExtremeTicks{"Subnormal", 0, 1e-320, 8, false, 0},
                      ExtremeTicks{"EndlessDivisions", 0, 1, std::numeric_limits<int>::max(), false,
                                   0},
                      ExtremeTicks{"InverseHuge", 1e-308, 1e308, 8, true, 1},
                      ExtremeTicks{"InverseSubnormal", 1e-320, 1e-300, 8, true, 0},
                      ExtremeTicks{"InverseLargest", 1, kMax, 8, true, 0},
                      ExtremeTicks{"InverseLastDigits", 1, 1.0000000000000002, 8, true, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace molvex
