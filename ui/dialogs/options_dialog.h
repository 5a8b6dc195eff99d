// The "Options" dialog: the component colours with their presets, the fonts
// of the four kinds of text, the frame, and whether opening a data file moves
// on to the next page. It shows the stored options each time it opens; OK
// and Apply store the shown ones, give them to the current model and redraw
// it; Cancel forgets what was not applied.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "ui/options.h"

class QComboBox;
class QSpinBox;

namespace Ui {
class OptionsDialog;
}

namespace molvex {

class ColorBox;
class Document;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `settings`: the program's settings file; `document`: the model, if
    // any, that Apply changes.
    OptionsDialog(SettingsFile& settings, Document& document, QWidget* parent = nullptr);
    ~OptionsDialog() override;

    Options ShownOptions() const;
    void ShowOptions(const Options& options);

    void accept() override;

private:
    struct FontRow {
        QComboBox* Name = nullptr;
        QSpinBox* Size = nullptr;
    };

    void FillLists();
    void LoadPreset();
    void LoadDefaults();
    void Apply();

    std::unique_ptr<Ui::OptionsDialog> ui_;
    SettingsFile& settings_;
    Document& document_;
    std::array<ColorBox*, kDisplaySlots> component_boxes_{};
    std::array<FontRow, kTextKinds> font_rows_{};
};

// Opens the dialog modally over `parent`; true when it was closed with OK.
bool ShowOptionsDialog(QWidget* parent, SettingsFile& settings, Document& document);

}  // namespace molvex
