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

// The table at `path` read with a fixed seed and set up with `choices`; null,
// with a warning, when either step fails.
inline std::unique_ptr<SystemModel> TableModel(const std::string& path,
                                               const DiagramChoices& choices = {}) {
    const FileBytes bytes = ReadFileBytes(path);
    auto model = ReadDataTable(SplitDataFile(bytes.Bytes).Rows, RandomSeed::Of(1)).System;
    if (model == nullptr) return nullptr;
    if (auto problem = ApplyDiagramChoices(*model, choices)) {
        qWarning("%s", problem->Text().c_str());
        return nullptr;
    }
    return model;
}

// The example `file` (a name in examples/), as TableModel.
inline std::unique_ptr<SystemModel> ExampleModel(const char* file,
                                                 const DiagramChoices& choices = {}) {
    return TableModel(std::string(MOLVEX_EXAMPLES_DIR "/") + file, choices);
}

// The table reader's worked example (Fe-O with rounded energies, whose
// points the tests know), as TableModel.
inline std::unique_ptr<SystemModel> WorkedExampleModel(const DiagramChoices& choices = {}) {
    return TableModel(MOLVEX_TEST_DATA_DIR "/fe-o-worked.csv", choices);
}

}  // namespace molvex
