/*
 * Checks three helpers that name a diagram axis: QuantityLabel writes an axis type's quantity with
 * the component in parentheses, AxisComponent chooses that component from a composition or from
 * the text of a label, and ChangesQuantity tells whether switching axis types changes the
 * quantity.
 */
#include "core/axis_labels.h"

#include <gtest/gtest.h>

namespace molvex {
namespace {

TEST(QuantityLabel, OneSchemeForEveryAxisType) {
    struct Case {
        AxisType type;
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {AxisType::EnergyKJ, "O2", "RTln a(O2)"},
        {AxisType::EnergyEV, "O2", "RTln a(O2)"},
        {AxisType::LogA, "Fe", "log a(Fe)"},
        {AxisType::MinusLogA, "H+", "-log a(H+)"},
        {AxisType::PotentialV, "e", "E(e)"},
        {AxisType::Temperature, "Fe", "T"},
        {AxisType::InverseTemperature, "Fe", "1/T"},
        // Without a component, the quantity alone.
        {AxisType::LogA, "", "log a"},
        {AxisType::EnergyKJ, "", "RTln a"},
    };
    for (const Case& c : cases) {
        // The type goes out as its integer and the component beside it, so a failing row can be
        // found in the table.
        EXPECT_EQ(QuantityLabel(c.type, c.component), c.expected)
            << static_cast<int>(c.type) << " " << c.component;
    }
}

TEST(AxisComponent, CompositionLabelFirstThenWhatTheLabelNames) {
    struct Case {
        const char* composition;
        const char* label;
        AxisType type;
        const char* expected;
    };
    // A non-empty composition wins over the label. Otherwise the text inside the quantity's
    // parentheses is used. A label with empty parentheses, or none at all, comes back whole.
    const Case cases[] = {
        {"Fe", "mu(Iron)", AxisType::EnergyKJ, "Fe"},
        {"", "mu(Fe)", AxisType::EnergyKJ, "Fe"},
        {"", "log a(S2(g))", AxisType::LogA, "S2(g)"},
        {"", "pO2", AxisType::MinusLogA, "O2"},
        {"", "pO2", AxisType::LogA, "pO2"},  // only a -log a label drops its p
        {"", "E", AxisType::PotentialV, "E"},
        {"", "mu()", AxisType::EnergyKJ, "mu()"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AxisComponent(c.composition, c.label, c.type), c.expected) << c.label;
    }
}

TEST(ChangesQuantity, UnitsOfOneQuantityKeepTheLabel) {
    // kJ and eV measure one energy, so only the unit changes. LogA to MinusLogA counts as a new
    // quantity.
    EXPECT_FALSE(ChangesQuantity(AxisType::EnergyKJ, AxisType::EnergyEV));
    EXPECT_FALSE(ChangesQuantity(AxisType::LogA, AxisType::LogA));
    EXPECT_TRUE(ChangesQuantity(AxisType::LogA, AxisType::MinusLogA));
    EXPECT_TRUE(ChangesQuantity(AxisType::PotentialV, AxisType::EnergyKJ));
    EXPECT_TRUE(ChangesQuantity(AxisType::EnergyKJ, AxisType::LogA));
}

}  // namespace
}  // namespace molvex
