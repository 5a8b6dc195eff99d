/*
 * Fills a combo box with a "Custom..." command at index 0, followed by twenty named colours whose
 * item data is their packed colour. shown_color_ holds the colour in force. SetColor selects a
 * named colour's item. Any other colour gets one item inserted at index 1 and marked with
 * kUnnamedRole, and that item is removed again once a named colour is set. Picking an item stores
 * its colour. Picking the command opens the colour dialog, then calls SetColor with the chosen
 * colour or the previous one, so the command never stays selected.
 */
#include "ui/widgets/color_box.h"

#include <QPixmap>
#include <algorithm>
#include <array>
#include <optional>

#include "ui/prompts.h"

namespace molvex {

namespace {

// The name is untranslated source text, translated when the items are added.
struct NamedColor {
    const char* Name;
    PackedColor Color;
};

// The sixteen standard colours, then the four extended ones.
const std::array<NamedColor, 20> kNamedColors{{
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Black"), MakeColor(0, 0, 0)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Maroon"), MakeColor(128, 0, 0)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Green"), MakeColor(0, 128, 0)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Olive"), MakeColor(128, 128, 0)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Navy"), MakeColor(0, 0, 128)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Purple"), MakeColor(128, 0, 128)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Teal"), MakeColor(0, 128, 128)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Gray"), MakeColor(128, 128, 128)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Silver"), MakeColor(192, 192, 192)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Red"), MakeColor(255, 0, 0)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Lime"), MakeColor(0, 255, 0)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Yellow"), MakeColor(255, 255, 0)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Blue"), MakeColor(0, 0, 255)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Fuchsia"), MakeColor(255, 0, 255)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Aqua"), MakeColor(0, 255, 255)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "White"), MakeColor(255, 255, 255)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Money green"), MakeColor(192, 220, 192)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Sky blue"), MakeColor(166, 202, 240)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Cream"), MakeColor(255, 251, 240)},
    {QT_TRANSLATE_NOOP("molvex::ColorBox", "Medium gray"), MakeColor(160, 160, 164)},
}};

// The first item opens the colour dialog; it holds no colour.
constexpr int kCustomCommandItem = 0;
constexpr int kSwatchSize = 12;
// Set on the item of a colour without a name.
constexpr int kUnnamedRole = Qt::UserRole + 1;

// Unpacks the stored colour through ColorToRgb into a fully opaque QColor.
QColor ToQColor(PackedColor color) {
    const Rgb rgb = ColorToRgb(color);
    return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

QPixmap Swatch(PackedColor color) {
    QPixmap swatch(kSwatchSize, kSwatchSize);
    swatch.fill(ToQColor(color));
    return swatch;
}

}  // namespace

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent) {
    // The command item holds no colour data.
    addItem(tr("Custom..."));
    // The names were marked with QT_TRANSLATE_NOOP under this class's context, so tr finds their
    // translations here.
    for (const NamedColor& named : kNamedColors)
        addItem(Swatch(named.Color), tr(named.Name), named.Color);
    connect(this, &QComboBox::activated, this, &ColorBox::HandleActivated);
    // Black is a named colour, so the box starts on the first colour item.
    SetColor(MakeColor(0, 0, 0));
}

PackedColor ColorBox::Color() const { return shown_color_; }

void ColorBox::SetColor(PackedColor color) {
    shown_color_ = color;
    const bool named = std::any_of(kNamedColors.begin(), kNamedColors.end(),
                                   [color](const NamedColor& item) { return item.Color == color; });
    if (named) {
        // At most one unnamed item exists, and it goes away as soon as a named colour is shown.
        if (const int unnamed = UnnamedColorItem(); unnamed >= 0) removeItem(unnamed);
        setCurrentIndex(findData(color));
    } else {
        ShowUnnamedColor(color);
    }
}

void ColorBox::ShowUnnamedColor(PackedColor color) {
    int item = UnnamedColorItem();
    if (item < 0) {
        // Inserting at index 1 moves every named colour down by one.
        item = kCustomCommandItem + 1;
        insertItem(item, QString());
        setItemData(item, true, kUnnamedRole);
    }
    const Rgb rgb = ColorToRgb(color);
    // Red 10, green 20 and blue 30 give "Custom (10, 20, 30)".
    setItemText(item, tr("Custom (%1, %2, %3)").arg(rgb.Red).arg(rgb.Green).arg(rgb.Blue));
    setItemIcon(item, Swatch(color));
    setItemData(item, color);
    setCurrentIndex(item);
}

int ColorBox::UnnamedColorItem() const {
    const int item = kCustomCommandItem + 1;
    // Black sits at index 1 when there is no unnamed item, and it carries no kUnnamedRole data, so
    // the answer is -1.
    return itemData(item, kUnnamedRole).isNull() ? -1 : item;
}

void ColorBox::HandleActivated(int index) {
    if (index == kCustomCommandItem)
        ChooseCustomColor();
    else
        shown_color_ = static_cast<PackedColor>(itemData(index).toUInt());
}

void ColorBox::ChooseCustomColor() {
    const std::optional<QColor> chosen =
        CurrentPrompts().AskColor(this, {.Initial = ToQColor(shown_color_)});
    if (chosen) {
        SetColor(MakeColor(chosen->red(), chosen->green(), chosen->blue()));
    } else {
        // After the command was activated the box shows "Custom...". Setting the previous colour
        // again restores its item.
        SetColor(shown_color_);
    }
}

}  // namespace molvex
