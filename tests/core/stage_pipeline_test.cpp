#include "core/stage_pipeline.h"

#include <gtest/gtest.h>

#include "core/data_table.h"
#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"

namespace molvex {
namespace {

std::unique_ptr<SystemModel> Read(const std::string& table) {
    return ReadDataTable(SplitDataFile(table).Rows, RandomSeed::Of(1)).System;
}

bool AnyStageStale(const SystemModel& s) {
    const StageFlags& stages = s.Stages();
    return !s.IsReady() || stages.EnergiesChanged || stages.RetryPass || stages.LayoutChanged ||
           stages.AnglesChanged || stages.OrderChanged || stages.ProjectionChanged ||
           stages.ConditionsChanged || stages.ColorsChanged;
}

TEST(UpdateModelStages, AFreshModelGetsTheDefaultSetUpAndEveryStage) {
    auto system = Read(kFeCrO);
    ASSERT_TRUE(system);
    EXPECT_TRUE(UpdateModelStages(*system));
    EXPECT_FALSE(AnyStageStale(*system));
    EXPECT_EQ(DisplayAxisIndexes(*system), (std::array<int, 4>{0, 1, 2, kNoAxis}));
    EXPECT_EQ(system->DiagramPhases().size(), 7u);
    EXPECT_EQ(system->CutPlaneCount(), 1);
    EXPECT_FALSE(system->Planes().empty());
    EXPECT_EQ(system->DrawOrder().size(), system->BspPieces().size());
    EXPECT_FALSE(system->DrawOrder().empty());
    for (const Phase* phase : system->DiagramPhases()) {
        EXPECT_NE(phase->Color(), 0u) << phase->Name();
    }
}

TEST(UpdateModelStages, ARotationOnlyOrdersAgain) {
    auto system = Read(kFeCrO);
    ASSERT_TRUE(UpdateModelStages(*system));
    const EquilibriumPoint* first = system->Points().front().get();
    const double shift = system->CalcList()[10]->RandomShift();
    system->RotateLeft(false);
    ASSERT_TRUE(UpdateModelStages(*system));
    EXPECT_EQ(system->Points().front().get(), first);  // not computed again
    EXPECT_EQ(system->CalcList()[10]->RandomShift(), shift);
    EXPECT_FALSE(system->Stages().OrderChanged);

    system->CalcList()[12]->SetLogA(-1);  // an energy change computes again
    ASSERT_TRUE(UpdateModelStages(*system));
    EXPECT_FALSE(system->Stages().EnergiesChanged);
}

TEST(UpdateModelStages, ARefusedStageEndsTheUpdate) {
    auto system = Read(
        "Dimension,2\nT,300\nTvariability,2\nAxisType,kJ,logA\nLowerLimit,-300,-100\n"
        "UpperLimit,0,0\nPhase,Fe,1,0,0,0\nPhase,FeO,1,0.5,-251.4,-272\n");
    ASSERT_TRUE(system);
    system->SetTemperatureAxisMode(TemperatureAxisMode::Temperature);
    ASSERT_TRUE(Accepted(system->SetDisplayAxes(0, 1, kNoAxis, kNoAxis)));
    // The temperature axis is neither shown nor a parameter: refused, nothing computed.
    EXPECT_FALSE(UpdateModelStages(*system));
    EXPECT_TRUE(system->Points().empty());
    EXPECT_FALSE(system->IsReady());
}

}  // namespace
}  // namespace molvex
