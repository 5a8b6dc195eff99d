// Models of the example tables, set up as the axis page leaves them, for the
// window tests.
#pragma once

#include <QtGlobal>
#include <memory>
#include <string>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/system_model.h"

namespace molvex {

// The example `file` (a name in examples/) read with a fixed seed and set up
// with `choices`; null, with a warning, when either step fails.
inline std::unique_ptr<SystemModel> ExampleModel(const char* file,
                                                 const DiagramChoices& choices = {}) {
    const FileBytes bytes = ReadFileBytes(std::string(MOLVEX_EXAMPLES_DIR "/") + file);
    auto model = ReadDataTable(SplitDataFile(bytes.Bytes).Rows, RandomSeed::Of(1)).System;
    if (model == nullptr) return nullptr;
    if (auto problem = ApplyDiagramChoices(*model, choices)) {
        qWarning("%s", problem->Text().c_str());
        return nullptr;
    }
    return model;
}

}  // namespace molvex
