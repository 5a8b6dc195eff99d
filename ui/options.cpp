/*
 * Loads, stores, defaults and applies the user's drawing options. The settings keys sit in tables
 * indexed by display slot or text kind, and `kFontFields` maps each text kind to its name and size
 * members of `DrawingStyle`, so one loop pairs a stored key with its style field. `DefaultOptions`
 * takes its values from a freshly constructed `DrawingStyle`. `ReadOptions` falls back to those
 * defaults value by value, refusing bad colours and clamping numbers. `WriteOptions` stores every
 * value before writing the file, and `ApplyOptions` copies the options into the model's style.
 */
#include "ui/options.h"

#include <QFontDatabase>
#include <algorithm>

#include "render/qt_canvas.h"

namespace molvex {

namespace {

// The names in the settings file never change, so that a file written by one
// version of the program keeps working with the next.
const QString kGroup = QStringLiteral("DiagramOptionForm");
const QString kGoToNextPageKey = QStringLiteral("chkGoToNextOnFileOpen.Checked");
const QString kFrameColorKey = QStringLiteral("ColorBoxFrame.Selected");
const QString kFrameWidthKey = QStringLiteral("SpinEditFrameWidth.Value");
const std::array<QString, kDisplaySlots> kComponentColorKeys{
    QStringLiteral("ColorBoxX.Selected"), QStringLiteral("ColorBoxY.Selected"),
    QStringLiteral("ColorBoxZ.Selected"), QStringLiteral("ColorBoxW.Selected")};
// The settings keys for one text kind's face and size. The rows follow `TextKind`'s order, the
// same order as `kFontFields`.
struct FontKeys {
    QString Name, Size;
};
const std::array<FontKeys, kTextKinds> kFontKeys{{
    {QStringLiteral("comboPhaseNameFont.Text"), QStringLiteral("SpinEditPhaseNameFontSize.Value")},
    {QStringLiteral("comboAxisLabelFont.Text"), QStringLiteral("SpinEditAxisLabelFontSize.Value")},
    {QStringLiteral("comboTickFont.Text"), QStringLiteral("SpinEditTickFontSize.Value")},
    {QStringLiteral("comboCaptionFont.Text"), QStringLiteral("SpinEditCaptionFontSize.Value")},
}};

// Where each kind of text keeps its font in the model's style.
struct FontFields {
    // Pointers to members let one loop read or write any of the four font fields through
    // `style.*Name` and `style.*Size`.
    std::string DrawingStyle::*Name;
    int DrawingStyle::*Size;
};
constexpr std::array<FontFields, kTextKinds> kFontFields{{
    {&DrawingStyle::PhaseLabelFontName, &DrawingStyle::PhaseLabelFontSize},
    {&DrawingStyle::AxisLabelFontName, &DrawingStyle::AxisLabelFontSize},
    {&DrawingStyle::TickFontName, &DrawingStyle::TickFontSize},
    {&DrawingStyle::CaptionFontName, &DrawingStyle::CaptionFontSize},
}};

// The largest packed value that `ReadColor` accepts from the file.
constexpr PackedColor kLargestColor = MakeColor(255, 255, 255);

// A name of the options' section as a key of the settings file.
QString Key(const QString& name) { return kGroup + '/' + name; }

PackedColor PackRgb(Rgb rgb) { return MakeColor(rgb.Red, rgb.Green, rgb.Blue); }

// A missing or non-numeric entry fails `toLongLong`, and a negative or too large value is refused
// rather than clamped; both give `fallback`.
PackedColor ReadColor(const SettingsFile& settings, const QString& name, PackedColor fallback) {
    bool ok = false;
    const qlonglong value = settings.Value(Key(name)).toLongLong(&ok);
    return ok && value >= 0 && value <= kLargestColor ? static_cast<PackedColor>(value) : fallback;
}

// Unlike colours, an out-of-range number is clamped: a stored size of 150 with a range of 1 to 100
// gives 100. An unreadable entry gives `fallback` unclamped.
int ReadNumber(const SettingsFile& settings, const QString& name, int fallback, int lowest,
               int highest) {
    bool ok = false;
    const int value = settings.Value(Key(name)).toInt(&ok);
    return ok ? std::clamp(value, lowest, highest) : fallback;
}

}  // namespace

QStringList OfferedFontNames() { return QFontDatabase::families(); }

// Asks the font database afresh on every call.
QString OfferedFontName(const QString& name) {
    return OfferedFontNames().contains(name) ? name : QString();
}

Options DefaultOptions() {
    const DrawingStyle style;
    Options options;
    options.GoToNextPageOnOpen = true;
    // Packs each of the style's component colours into the matching slot of the options.
    std::transform(style.ComponentColors.begin(), style.ComponentColors.end(),
                   options.ComponentColors.begin(), PackRgb);
    for (int kind = 0; kind < kTextKinds; ++kind) {
        const FontFields& fields = kFontFields[kind];
        // The font that draws the texts, by its own name: the style's default
        // face is a Windows one that most systems draw with a stand-in.
        options.Fonts[kind] = {InstalledFontFamily(style.*fields.Name), style.*fields.Size};
    }
    options.FrameColor = style.FrameColor;
    options.FrameWidth = style.FrameWidth;
    return options;
}

Options ReadOptions(const SettingsFile& settings) {
    const Options defaults = DefaultOptions();
    Options options;
    // An unstored flag reads as false, not as the default's true.
    options.GoToNextPageOnOpen = settings.Value(Key(kGoToNextPageKey), false).toBool();
    for (int slot = 0; slot < kDisplaySlots; ++slot) {
        options.ComponentColors[slot] =
            ReadColor(settings, kComponentColorKeys[slot], defaults.ComponentColors[slot]);
    }
    // The font list is queried once, not once per text kind.
    const QStringList offered = OfferedFontNames();
    for (int kind = 0; kind < kTextKinds; ++kind) {
        const QString name =
            settings.Value(Key(kFontKeys[kind].Name), defaults.Fonts[kind].Name).toString();
        // A face that is not installed, including the default's own, becomes the empty name, which
        // means the canvas's default font.
        options.Fonts[kind] = {offered.contains(name) ? name : QString(),
                               ReadNumber(settings, kFontKeys[kind].Size, defaults.Fonts[kind].Size,
                                          kMinFontSize, kMaxFontSize)};
    }
    options.FrameColor = ReadColor(settings, kFrameColorKey, defaults.FrameColor);
    options.FrameWidth =
        ReadNumber(settings, kFrameWidthKey, defaults.FrameWidth, kMinFrameWidth, kMaxFrameWidth);
    return options;
}

void WriteOptions(SettingsFile& settings, const Options& options, QWidget* parent) {
    settings.SetValue(Key(kGoToNextPageKey), options.GoToNextPageOnOpen);
    for (int slot = 0; slot < kDisplaySlots; ++slot)
        settings.SetValue(Key(kComponentColorKeys[slot]), options.ComponentColors[slot]);
    for (int kind = 0; kind < kTextKinds; ++kind) {
        settings.SetValue(Key(kFontKeys[kind].Name), options.Fonts[kind].Name);
        settings.SetValue(Key(kFontKeys[kind].Size), options.Fonts[kind].Size);
    }
    settings.SetValue(Key(kFrameColorKey), options.FrameColor);
    settings.SetValue(Key(kFrameWidthKey), options.FrameWidth);
    // The values are written to disk only here, after every key is set; `parent` is handed to
    // `Write` alone.
    settings.Write(parent);
}

void ApplyOptions(const Options& options, SystemModel& model) {
    // Editing a copy of the model's style keeps the fields that `Options` does not cover, and
    // `SetStyle` applies the whole change at once.
    DrawingStyle style = model.Style();
    for (int slot = 0; slot < kDisplaySlots; ++slot)
        style.ComponentColors[slot] = ColorToRgb(options.ComponentColors[slot]);
    for (int kind = 0; kind < kTextKinds; ++kind) {
        const FontFields& fields = kFontFields[kind];
        style.*fields.Name = options.Fonts[kind].Name.toStdString();
        style.*fields.Size = options.Fonts[kind].Size;
    }
    style.FrameColor = options.FrameColor;
    style.FrameWidth = options.FrameWidth;
    model.SetStyle(style);
}

}  // namespace molvex
