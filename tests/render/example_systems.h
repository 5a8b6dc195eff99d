// The example data files of examples/, read as the window reads them, with
// a fixed seed for the phases' random shifts so that pictures repeat.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/random_source.h"
#include "core/system_model.h"

namespace molvex {

inline std::unique_ptr<TMolvexSystem> LoadExample(const std::string& name) {
    const FileBytes file = ReadFileBytes(std::string(MOLVEX_EXAMPLES_DIR) + "/" + name);
    EXPECT_TRUE(file.Ok) << name;
    SetFixedRandomSeed(11);
    auto system = ReadDataTable(SplitDataFile(file.Bytes).Rows).System;
    SetFixedRandomSeed(std::nullopt);
    return system;
}

}  // namespace molvex
