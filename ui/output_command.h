// The commands that take the diagram out of the program, asked for by the
// controller's "Output" tab and by the diagram window (its context menu and
// Ctrl+C) alike, and carried out by the main window.
#pragma once

namespace molvex {

enum class OutputCommand {
    CopyImage,
    SaveImage,
    PrintImage,
    ShowPointList,
    ShowConditions,
    ShowOptions,
};

}  // namespace molvex
