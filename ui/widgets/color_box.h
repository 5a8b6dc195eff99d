// A drop-down list of colours: the standard and extended named colours, each
// with a swatch and a readable name, and "Custom..." that opens the colour
// dialog. A colour without a name is shown as an item of its own that names
// its red, green and blue values.
#pragma once

#include <QComboBox>

#include "core/system_model.h"

namespace molvex {

class ColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);

    PackedColor Color() const;
    void SetColor(PackedColor color);

private:
    void HandleActivated(int index);
    void ChooseCustomColor();
    void ShowUnnamedColor(PackedColor color);
    // The item of a colour that has no name, or -1.
    int UnnamedColorItem() const;

    // The colour shown before the user picked "Custom...", shown again when
    // the colour dialog is cancelled.
    PackedColor shown_color_ = 0;
};

}  // namespace molvex
