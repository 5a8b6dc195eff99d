// The example data files of examples/, read as the window reads them, with
// a fixed seed for the phases' random shifts so that pictures repeat.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/system_model.h"

namespace molvex {

inline std::unique_ptr<SystemModel> LoadExample(const std::string& name) {
    const FileBytes file = ReadFileBytes(std::string(MOLVEX_EXAMPLES_DIR) + "/" + name);
    EXPECT_TRUE(file.Ok) << name;
    return ReadDataTable(SplitDataFile(file.Bytes).Rows, RandomSeed::Of(11)).System;
}

}  // namespace molvex
