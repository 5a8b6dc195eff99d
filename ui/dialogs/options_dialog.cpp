/*
 * Shows the stored options in the form's controls, lets the user change them, and stores and
 * applies them on Apply or OK. The constructor gathers the four component colour boxes and the
 * four font rows into arrays indexed by display slot and by TextKind, so ShownOptions and
 * ShowOptions can copy each part with one loop. The lists must be filled before the stored options
 * are shown, because a font is selected by finding its name among the offered ones. Apply writes
 * the settings first and then changes the model only through Document::Edit, so the views hear of
 * the change once. With no model, Apply only stores the options.
 */
#include "ui/dialogs/options_dialog.h"

#include "forms/ui_options_dialog.h"
#include "ui/accessible_combo_box.h"
#include "ui/document.h"
#include "ui/prompts.h"
#include "ui/widgets/color_box.h"

namespace molvex {

OptionsDialog::OptionsDialog(SettingsFile& settings, Document& document, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::OptionsDialog>()),
      settings_(settings),
      document_(document) {
    InstallAccessibleComboBoxes();
    ui_->setupUi(this);
    // A fixed frame without window buttons: the dialog's own buttons close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The order must match the slots of Options::ComponentColors: x, y, z, then projection.
    component_boxes_ = {ui_->xComponentColorBox, ui_->yComponentColorBox, ui_->zComponentColorBox,
                        ui_->projectionComponentColorBox};
    // Each kind below kTextKinds needs its row here, because the loops in ShownOptions and
    // ShowOptions use both pointers of every row.
    font_rows_[static_cast<int>(TextKind::PhaseLabel)] = {ui_->phaseLabelFontCombo,
                                                          ui_->phaseLabelFontSizeSpin};
    font_rows_[static_cast<int>(TextKind::AxisLabel)] = {ui_->axisLabelFontCombo,
                                                         ui_->axisLabelFontSizeSpin};
    font_rows_[static_cast<int>(TextKind::Tick)] = {ui_->tickLabelFontCombo,
                                                    ui_->tickLabelFontSizeSpin};
    font_rows_[static_cast<int>(TextKind::Caption)] = {ui_->captionFontCombo,
                                                       ui_->captionFontSizeSpin};
    // Must come before ShowOptions, which looks up font names among the items added here.
    FillLists();
    connect(ui_->loadPresetButton, &QPushButton::clicked, this, &OptionsDialog::LoadPreset);
    connect(ui_->loadDefaultsButton, &QPushButton::clicked, this, &OptionsDialog::LoadDefaults);
    connect(ui_->applyButton, &QPushButton::clicked, this, &OptionsDialog::Apply);
    // OK goes through accept, which applies before closing.
    connect(ui_->okButton, &QPushButton::clicked, this, &OptionsDialog::accept);
    ShowOptions(ReadOptions(settings_));
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::FillLists() {
    // Every font row offers the same list.
    const QStringList fonts = OfferedFontNames();
    for (const FontRow& row : font_rows_) row.Name->addItems(fonts);
    // Presets are added in kColorPresets order, so a combo index is also an index into
    // kColorPresets, as LoadPreset uses it.
    for (const ColorPreset& preset : kColorPresets) ui_->presetCombo->addItem(tr(preset.Name));
}

Options OptionsDialog::ShownOptions() const {
    Options options;
    options.GoToNextPageOnOpen = ui_->goToNextPageCheck->isChecked();
    for (int slot = 0; slot < kDisplaySlots; ++slot)
        options.ComponentColors[slot] = component_boxes_[slot]->Color();
    for (int kind = 0; kind < kTextKinds; ++kind)
        options.Fonts[kind] = {font_rows_[kind].Name->currentText(),
                               font_rows_[kind].Size->value()};
    options.FrameColor = ui_->frameColorBox->Color();
    options.FrameWidth = ui_->frameWidthSpin->value();
    return options;
}

void OptionsDialog::ShowOptions(const Options& options) {
    ui_->goToNextPageCheck->setChecked(options.GoToNextPageOnOpen);
    for (int slot = 0; slot < kDisplaySlots; ++slot)
        component_boxes_[slot]->SetColor(options.ComponentColors[slot]);
    for (int kind = 0; kind < kTextKinds; ++kind) {
        // A font the list does not offer leaves the list without a choice.
        font_rows_[kind].Name->setCurrentIndex(
            font_rows_[kind].Name->findText(options.Fonts[kind].Name, Qt::MatchExactly));
        font_rows_[kind].Size->setValue(options.Fonts[kind].Size);
    }
    ui_->frameColorBox->SetColor(options.FrameColor);
    ui_->frameWidthSpin->setValue(options.FrameWidth);
}

void OptionsDialog::LoadPreset() {
    const int preset = ui_->presetCombo->currentIndex();
    // The index is -1 while the combo has no item chosen.
    if (preset < 0) return;
    for (int slot = 0; slot < kDisplaySlots; ++slot)
        component_boxes_[slot]->SetColor(kColorPresets[preset].Colors[slot]);
}

void OptionsDialog::LoadDefaults() { ShowOptions(DefaultOptions()); }

void OptionsDialog::Apply() {
    const Options options = ShownOptions();
    WriteOptions(settings_, options, this);
    // The options are already stored, so a later model will get them when it is read.
    if (!document_.HasModel()) return;
    document_.Edit([&options](SystemModel& model) { ApplyOptions(options, model); });
}

void OptionsDialog::accept() {
    Apply();
    QDialog::accept();
}

bool ShowOptionsDialog(QWidget* parent, SettingsFile& settings, Document& document) {
    OptionsDialog dialog(settings, document, parent);
    // False after Cancel, even if Apply had already stored and applied options earlier in the same
    // session.
    return CurrentPrompts().RunDialog(dialog) == QDialog::Accepted;
}

}  // namespace molvex
