// The options the user keeps in the settings file: the component colours
// that phase colours are mixed from, the font and size of the four kinds of
// text in a diagram, the colour and width of frames, and whether opening a
// data file moves on to the next page. Every new model starts with them.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "core/system_model.h"
#include "ui/settings_file.h"

class QWidget;

namespace molvex {

// The kinds of text in a diagram, in the options dialog's order.
enum class TextKind { PhaseLabel, AxisLabel, Tick, Caption };
inline constexpr int kTextKinds = 4;

inline constexpr int kMinFontSize = 1;
inline constexpr int kMaxFontSize = 100;
inline constexpr int kMinFrameWidth = 0;
inline constexpr int kMaxFrameWidth = 10;

struct FontChoice {
    QString Name;  // empty: the canvas's own default font
    int Size = 0;
    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

struct Options {
    bool GoToNextPageOnOpen = false;
    // X, Y, Z and projection components.
    std::array<PackedColor, kDisplaySlots> ComponentColors{};
    std::array<FontChoice, kTextKinds> Fonts{};
    PackedColor FrameColor = 0;
    int FrameWidth = 0;
    friend bool operator==(const Options&, const Options&) = default;
};

struct ColorPreset {
    const char* Name;  // translated in the context "molvex::OptionsDialog"
    std::array<PackedColor, kDisplaySlots> Colors;
};

// The first preset is the model's own choice of component colours.
inline constexpr std::array<ColorPreset, 3> kColorPresets{{
    {QT_TRANSLATE_NOOP("molvex::OptionsDialog", "Blue (Default)"),
     {MakeColor(170, 255, 255), MakeColor(170, 213, 255), MakeColor(170, 170, 255),
      MakeColor(213, 170, 255)}},
    {QT_TRANSLATE_NOOP("molvex::OptionsDialog", "Green"),
     {MakeColor(255, 255, 127), MakeColor(191, 255, 127), MakeColor(127, 255, 127),
      MakeColor(127, 255, 191)}},
    {QT_TRANSLATE_NOOP("molvex::OptionsDialog", "Grayscale"),
     {MakeColor(255, 255, 255), MakeColor(215, 215, 215), MakeColor(175, 175, 175),
      MakeColor(135, 135, 135)}},
}};

// The font families a user may choose: the installed ones and the model's
// default face, which the canvas draws with a substitute where it is missing.
QStringList OfferedFontNames();
// `name` when it is offered, otherwise the empty name (a settings file from
// another computer may name a font this one lacks).
QString OfferedFontName(const QString& name);

// The model's own drawing style, with the move to the next page on.
Options DefaultOptions();
// The stored options. What is not stored (or not readable) takes the
// model's own style and stays on the data page; sizes are held to their
// ranges and font names to the offered ones.
Options ReadOptions(const SettingsFile& settings);
// Stores the options and writes the settings file at once; a box over
// `parent` tells when it cannot be written.
void WriteOptions(SettingsFile& settings, const Options& options, QWidget* parent);
// The colours, fonts and frame of `options` become the model's; the phase
// colours are mixed anew when the component colours change.
void ApplyOptions(const Options& options, SystemModel& model);

}  // namespace molvex
