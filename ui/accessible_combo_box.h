// Combo boxes named by their label. On Linux, Qt names a combo box by the
// item it shows, so that a screen reader announces "log a" for every axis
// type list; people and tools look a control up by its label instead. Once
// installed, a combo box is named by its accessible name or by the label
// whose buddy it is, and the item it shows is its value.
#pragma once

namespace molvex {

// Installs the naming for every combo box of the program; the second and
// later calls do nothing.
void InstallAccessibleComboBoxes();

}  // namespace molvex
