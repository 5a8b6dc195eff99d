/*
 * Drives the parameters tab through two selections. One is a tree of fixed quantities, with an
 * optional temperature row at index 0 and then one row per parameter axis, which feeds the label,
 * type and value editors and the parameter trackbar. The other is a list of the user's cut planes,
 * which feeds the constant-term editor and its trackbar. Each change to the model goes through
 * document_.Edit, and most refusals it returns are shown to the user before the controls are shown
 * again from the model. The filling_ flag is raised while the code itself clears or reselects a
 * list, so the selection handlers ignore those changes. cuts_stale_, set on a change of the
 * display axes, makes RefreshCutsIfStale rebuild the cut editor and list.
 */
#include "ui/pages/parameters_tab.h"

#include <QEvent>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

#include "forms/ui_parameters_tab.h"
#include "ui/debug_log.h"
#include "ui/document.h"
#include "ui/message_box.h"
#include "ui/number_entry.h"
#include "ui/pages/display_tab.h"
#include "ui/prompts.h"
#include "ui/widgets/range_trackbar.h"

namespace molvex {

namespace {

// Columns of the parameter tree: the label, then the value shown with ShowNumber.
constexpr int kLabelColumn = 0;
constexpr int kValueColumn = 1;
// What a cut factor or the cut constant reads as when its edit holds no number, so a blank factor
// adds no term.
constexpr double kDefaultFactor = 0;

// One line of the cut list, e.g. "1 X + -0.5 Y = 2": the terms of the used
// axes whose factor is not 0, then the constant.
QString CutPlaneText(const SystemModel& model, const AuxiliaryPlane& plane) {
    QString text;
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        const double factor = plane.DisplayEnergyCoefficients()[slot];
        // Unused slots are skipped even with a nonzero factor; a plane with no shown term gives
        // just " = " and the constant, e.g. " = 2".
        if (!model.IsDisplaySlotUsed(slot) || factor == 0) continue;
        if (!text.isEmpty()) text += QStringLiteral(" + ");
        text += ShowNumber(factor) + QLatin1Char(' ') +
                QString::fromStdString(model.DisplayAxis(slot).Label());
    }
    return text + QStringLiteral(" = ") + ShowNumber(plane.ConstTerm());
}

// A range of no width (limits that a conversion made equal) still gets
// positions to move over.
void ShowOnTrackbar(RangeTrackbar& trackbar, double lower, double upper, double value) {
    // Any upper end not above the lower one gives a range one unit wide: lower 3 and upper 3, or
    // lower 5 and upper 2, give 3 to 4 and 5 to 6. The value is set after the range, so it is
    // placed within the final range.
    trackbar.SetRange(lower, lower < upper ? upper : lower + 1);
    trackbar.SetValue(value);
}

// The number in `edit`, or `fallback` for text that is not a number; nothing,
// after a box that says so, for a number beyond the bound of `quantity`.
std::optional<double> ReadNumberWithinBound(QWidget* parent, const QLineEdit& edit, double fallback,
                                            Quantity quantity) {
    return ReadNumberOrWithinBound(parent, edit.text(), fallback, quantity);
}

QTreeWidgetItem* ParameterRow(const QString& label, double value) {
    // The item has no parent yet; the tree takes ownership when it is added as a top-level item.
    auto* row = new QTreeWidgetItem({label, ShowNumber(value)});
    row->setTextAlignment(kValueColumn, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

}  // namespace

ParametersTab::ParametersTab(Document& document, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ParametersTab>()), document_(document) {
    // setupUi creates the widgets that ui_ points to, so it has to run before any of the connects
    // below.
    ui_->setupUi(this);

    // Without the filling_ check, clearing and refilling the tree would run ShowParameter while
    // the list is half built.
    connect(ui_->parameterList, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!filling_) ShowParameter();
    });
    connect(ui_->applyParameterLabelButton, &QPushButton::clicked, this,
            &ParametersTab::ApplyParameterLabel);
    connect(ui_->applyParameterTypeButton, &QPushButton::clicked, this,
            &ParametersTab::ApplyParameterType);
    connect(ui_->applyParameterValueButton, &QPushButton::clicked, this,
            &ParametersTab::ApplyParameterValue);
    // The typed ends of both trackbars read as 0 when they are not numbers,
    // and always keep the value inside the range.
    for (RangeTrackbar* trackbar : {ui_->parameterTrackbar, ui_->constTermTrackbar}) {
        trackbar->SetEndRules(RangeTrackbar::EndReading::ZeroWhenNotNumber,
                              RangeTrackbar::EndClamping::Always);
    }
    // Only the constant's trackbar has a fixed quantity; the parameter trackbar's quantity follows
    // the selected row in ShowParameterAxis and ShowTemperature.
    ui_->constTermTrackbar->SetQuantity(Quantity::CutConstant);
    // Sets the prompts and accessible names now, since they otherwise change only on a language
    // change.
    RetranslateTrackbars();
    connect(ui_->parameterTrackbar, &RangeTrackbar::ValueChanged, this,
            &ParametersTab::MoveParameter);
    // Each end change stores the whole range, pairing the new end with the trackbar's current
    // other end, because SetParameterEnd sets both limits together.
    connect(ui_->parameterTrackbar, &RangeTrackbar::LowerEndChanged, this,
            [this](double end) { SetParameterEnd(end, ui_->parameterTrackbar->Upper()); });
    connect(ui_->parameterTrackbar, &RangeTrackbar::UpperEndChanged, this,
            [this](double end) { SetParameterEnd(ui_->parameterTrackbar->Lower(), end); });

    connect(ui_->addCutButton, &QPushButton::clicked, this, &ParametersTab::AddCutPlane);
    connect(ui_->deleteCutButton, &QPushButton::clicked, this, &ParametersTab::DeleteCutPlane);
    connect(ui_->cutList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!filling_) ShowCutPlane();
    });
    connect(ui_->applyConstTermButton, &QPushButton::clicked, this, &ParametersTab::ApplyConstTerm);
    connect(ui_->constTermTrackbar, &RangeTrackbar::ValueChanged, this,
            &ParametersTab::MoveConstTerm);
    connect(ui_->constTermTrackbar, &RangeTrackbar::LowerEndChanged, this,
            [this](double end) { SetConstTermEnd(&AuxiliaryPlane::SetLogALowerLimit, end); });
    connect(ui_->constTermTrackbar, &RangeTrackbar::UpperEndChanged, this,
            [this](double end) { SetConstTermEnd(&AuxiliaryPlane::SetLogAUpperLimit, end); });
    // Only marks the cut editor stale; the rebuild waits for RefreshCutsIfStale, so edits made
    // while the tab is hidden cost nothing here.
    connect(&document_, &Document::Changed, this, [this](ChangeSet changes) {
        // The cut editor names the display axes, and the list shows their units.
        if (changes.Has(Change::DisplayAxes)) cuts_stale_ = true;
    });
}

ParametersTab::~ParametersTab() = default;

// No null check: callers need a loaded model, which RetranslateTemperatureTexts alone checks for
// first.
SystemModel& ParametersTab::Model() { return *document_.Model(); }

void ParametersTab::Enter() {
    qCDebug(MolvexLog, "Parameters tab entered.");
    // The tree is filled before ShowParameter reads its selection. After clear() nothing is
    // selected, so ShowParameter shows empty, disabled editors.
    FillParameterList();
    ShowParameter();
    // The editor is reset before the list is filled; cuts_stale_ is cleared last, since both were
    // just rebuilt from the model.
    ResetCutEditor();
    FillCutList();
    ShowCutPlane();
    cuts_stale_ = false;
}

void ParametersTab::RefreshCutsIfStale() {
    if (!cuts_stale_) return;
    // The row is taken before FillCutList clears the list, which loses the selection.
    const int selected = SelectedCutRow();
    ResetCutEditor();
    FillCutList();
    // The row is restored only when the rebuilt list is long enough; ShowCutPlane then runs once
    // explicitly instead of through the selection handler.
    if (selected >= 0 && selected < ui_->cutList->count()) {
        filling_ = true;
        ui_->cutList->setCurrentRow(selected);
        filling_ = false;
    }
    ShowCutPlane();
    cuts_stale_ = false;
}

void ParametersTab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi resets only the form's texts, so the trackbar prompts and the temperature
        // row, which the form does not hold, are set again after it.
        ui_->retranslateUi(this);
        RetranslateTrackbars();
        RetranslateTemperatureTexts();
    }
    QWidget::changeEvent(event);
}

void ParametersTab::RetranslateTrackbars() {
    ui_->parameterTrackbar->SetPrompts(tr("Input lower limit for the parameter trackbar."),
                                       tr("Input upper limit for the parameter trackbar."));
    ui_->parameterTrackbar->SetAccessibleName(ui_->parameterTrackbarLabel->text());
    ui_->constTermTrackbar->SetPrompts(tr("Input lower limit for the const. term trackbar."),
                                       tr("Input upper limit for the const. term trackbar."));
    ui_->constTermTrackbar->SetAccessibleName(ui_->constTermTrackbarLabel->text());
}

// The temperature row and its type are texts of the program, not of the model.
void ParametersTab::RetranslateTemperatureTexts() {
    // A language change can arrive before any model is loaded, so the model is checked for null
    // here.
    if (document_.Model() == nullptr || !HasTemperatureRow()) return;
    // When present, the temperature row is always top-level item 0, as FillParameterList adds it
    // first.
    if (QTreeWidgetItem* row = ui_->parameterList->topLevelItem(0))
        row->setText(kLabelColumn, tr("T [ K ]"));
    if (IsTemperatureRowSelected()) ShowTemperature();
}

// ------------------------------------------------------------------ parameters

bool ParametersTab::HasTemperatureRow() { return !Model().HasTemperatureAxis(); }

QTreeWidgetItem* ParametersTab::SelectedParameterRow() {
    const QList<QTreeWidgetItem*> selected = ui_->parameterList->selectedItems();
    // Only the first selected row counts.
    return selected.isEmpty() ? nullptr : selected.first();
}

bool ParametersTab::IsTemperatureRowSelected() {
    QTreeWidgetItem* row = SelectedParameterRow();
    return row != nullptr && HasTemperatureRow() &&
           ui_->parameterList->indexOfTopLevelItem(row) == 0;
}

Axis* ParametersTab::SelectedParameter() {
    QTreeWidgetItem* row = SelectedParameterRow();
    if (row == nullptr) return nullptr;
    // With a temperature row, tree row 2 maps to ParameterAxes()[1] and row 0 gives -1, so no
    // axis; without one, the tree row is the axis index.
    const int index = ui_->parameterList->indexOfTopLevelItem(row) - (HasTemperatureRow() ? 1 : 0);
    // The index is not checked against the axis list, so the tree has to have been filled from the
    // current ParameterAxes.
    return index < 0 ? nullptr : Model().ParameterAxes()[index];
}

void ParametersTab::FillParameterList() {
    const SystemModel& model = Model();
    // clear() and the additions can change the selection and emit itemSelectionChanged, which
    // filling_ makes the handler ignore.
    filling_ = true;
    ui_->parameterList->clear();
    if (HasTemperatureRow())
        ui_->parameterList->addTopLevelItem(ParameterRow(tr("T [ K ]"), model.Temperature()));
    for (const Axis* axis : model.ParameterAxes()) {
        ui_->parameterList->addTopLevelItem(
            ParameterRow(QString::fromStdString(axis->Label()), axis->Value()));
    }
    filling_ = false;
}

void ParametersTab::ShowParameter() {
    // While the model is not ready, the editors keep whatever they show.
    if (!Model().IsReady()) return;
    // The axis is tried first; the temperature row gives a null axis and falls to the next branch.
    if (const Axis* axis = SelectedParameter()) {
        ShowParameterAxis(*axis);
    } else if (IsTemperatureRowSelected()) {
        ShowTemperature();
    } else {
        ShowNoParameter();
    }
}

void ParametersTab::ShowNoParameter() {
    ui_->parameterLabelEdit->clear();
    ui_->parameterValueEdit->clear();
    // The type list is cleared too, so no type from an earlier row can be applied.
    ui_->parameterTypeCombo->clear();
    EnableParameterEditors(false, false);
}

void ParametersTab::ShowParameterAxis(const Axis& axis) {
    ui_->parameterLabelEdit->setText(QString::fromStdString(axis.Label()));
    // The list holds only the types this axis may change to; the current type is then selected by
    // the code stored in each item's data.
    DisplayTab::FillTypeList(*ui_->parameterTypeCombo, axis.Type(), Model().TemperatureMode());
    ui_->parameterTypeCombo->setCurrentIndex(
        ui_->parameterTypeCombo->findData(static_cast<int>(axis.Type())));
    ui_->parameterValueEdit->setText(ShowNumber(axis.Value()));
    ui_->parameterTrackbar->SetQuantity(QuantityOfAxis(axis.Type()));
    ShowOnTrackbar(*ui_->parameterTrackbar, axis.LowerLimit(), axis.UpperLimit(), axis.Value());
    EnableParameterEditors(true, true);
}

void ParametersTab::ShowTemperature() {
    const SystemModel& model = Model();
    ui_->parameterLabelEdit->setText(tr("T [ K ]"));
    DisplayTab::FillTypeList(*ui_->parameterTypeCombo, AxisType::Temperature,
                             model.TemperatureMode());
    ui_->parameterValueEdit->setText(ShowNumber(model.Temperature()));
    ui_->parameterTrackbar->SetQuantity(Quantity::Temperature);
    // The temperature trackbar runs over the model's lowest to highest temperature.
    ShowOnTrackbar(*ui_->parameterTrackbar, model.LowestTemperature(), model.HighestTemperature(),
                   model.Temperature());
    // Data without temperature dependence holds for its own temperature only.
    EnableParameterEditors(false, model.IsTemperatureDependent());
}

void ParametersTab::EnableParameterEditors(bool label_and_type, bool value) {
    // Label and type editors form one group, value editors and trackbar the other; the temperature
    // row enables only the second.
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui_->parameterLabelEdit, ui_->applyParameterLabelButton,
                                         ui_->parameterTypeCombo, ui_->applyParameterTypeButton})
        control->setEnabled(label_and_type);
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui_->parameterValueEdit, ui_->applyParameterValueButton, ui_->parameterTrackbar})
        control->setEnabled(value);
}

void ParametersTab::ShowInSelectedRow(const QString& label, double value) {
    // With no selected row, nothing is shown.
    if (QTreeWidgetItem* row = SelectedParameterRow()) {
        row->setText(kLabelColumn, label);
        row->setText(kValueColumn, ShowNumber(value));
    }
}

void ParametersTab::ShowInSelectedRow(const Axis& axis) {
    ShowInSelectedRow(QString::fromStdString(axis.Label()), axis.Value());
}

void ParametersTab::ApplyParameterLabel() {
    Axis* axis = SelectedParameter();
    if (axis == nullptr) return;
    const std::string label = ui_->parameterLabelEdit->text().toStdString();
    // The lambda ignores its model argument: the axis pointer already points into the model.
    document_.Edit([&](SystemModel&) { axis->SetDisplayLabel(label); });
    // Only the tree row is refreshed, since the label edit already shows the new label.
    ShowInSelectedRow(*axis);
}

void ParametersTab::ApplyParameterType() {
    Axis* axis = SelectedParameter();
    if (axis == nullptr) return;
    const auto type = static_cast<AxisType>(ui_->parameterTypeCombo->currentData().toInt());
    // Choosing the current type makes no edit and asks nothing.
    if (type == axis->Type()) return;
    // The type change and the label prompt fall in one edit; a cancelled prompt keeps the old
    // label with the new type.
    document_.Edit([&](SystemModel&) {
        axis->ChangeType(type);
        const std::optional<QString> label = CurrentPrompts().AskText(
            this, {.Title = tr("Molvex"),
                   .Prompt = tr("Parameter type (unit) is being changed.") + QLatin1Char('\n') +
                             tr("Set the parameter label appropriately."),
                   .Prefilled = QString::fromStdString(axis->Label())});
        if (label) axis->SetDisplayLabel(label->toStdString());
    });
    ShowInSelectedRow(*axis);
    // The type list is rebuilt, as the types offered depend on the axis's new type.
    ShowParameterAxis(*axis);
}

void ParametersTab::ApplyParameterValue() {
    const QLineEdit& edit = *ui_->parameterValueEdit;
    if (IsTemperatureRowSelected()) {
        // Text that is not a number stays to be corrected; a number the model
        // refuses gives way to the model's temperature.
        const std::optional<double> kelvin = ReadNumberStrictly(this, edit);
        if (!kelvin) return;
        // The typed text goes with the number, so the model can keep the temperature as the user
        // wrote it.
        ApplyTemperature(*kelvin, TextAsTyped(edit));
        ShowTemperature();
        return;
    }
    Axis* axis = SelectedParameter();
    if (axis == nullptr) return;
    // Text that is not a number reads as the axis's lower limit.
    const double value = ReadNumber(edit).value_or(axis->LowerLimit());
    const Refusal refusal =
        document_.Edit([&](SystemModel&) { return axis->SetValue(value, TextAsTyped(edit)); });
    // On refusal the tree row keeps its old text; either way ShowParameterAxis puts the model's
    // values back in the editors.
    if (refusal)
        ShowUserMessage(this, *refusal);
    else
        ShowInSelectedRow(*axis);
    ShowParameterAxis(*axis);
}

bool ParametersTab::ApplyTemperature(double kelvin, std::string_view shown) {
    // The range widens within the same edit to take the new temperature: with a range of 273 to
    // 373, setting 400 gives 273 to 400.
    const Refusal refusal = document_.Edit([kelvin, shown](SystemModel& model) {
        Refusal refused = model.SetTemperature(kelvin, shown);
        if (refused) return refused;
        const double t = model.Temperature();
        model.SetTemperatureRange(std::min(model.LowestTemperature(), t),
                                  std::max(model.HighestTemperature(), t));
        return refused;
    });
    if (refusal) {
        ShowUserMessage(this, *refusal);
        return false;
    }
    // The row's label is written again with the current translation of the temperature label.
    ShowInSelectedRow(tr("T [ K ]"), Model().Temperature());
    return true;
}

void ParametersTab::MoveParameter(double value) {
    // When the value edit already shows this number as ShowNumber writes it, no edit is made;
    // values with the same text count as equal.
    if (ui_->parameterValueEdit->text() == ShowNumber(value)) return;
    if (IsTemperatureRowSelected()) {
        // A trackbar move has no typed text, so no shown form is passed.
        if (!ApplyTemperature(value)) {
            // The thumb goes back to the temperature the model kept.
            ui_->parameterTrackbar->SetValue(Model().Temperature());
            return;
        }
    } else if (Axis* axis = SelectedParameter()) {
        if (const Refusal refusal =
                document_.Edit([&](SystemModel&) { return axis->SetValue(value); })) {
            ShowUserMessage(this, *refusal);
            // The thumb goes back to the value the axis kept.
            ui_->parameterTrackbar->SetValue(axis->Value());
            return;
        }
        ShowInSelectedRow(*axis);
    } else {
        return;
    }
    // The value edit changes only after the model accepted the value.
    ui_->parameterValueEdit->setText(ShowNumber(value));
}

void ParametersTab::SetParameterEnd(double lower, double upper) {
    // A refused range leaves the model's; the trackbar shows it again.
    if (IsTemperatureRowSelected()) {
        // An accepted range needs no redisplay, since the trackbar already shows it.
        const Refusal refusal = document_.Edit(
            [&](SystemModel& model) { return model.SetTemperatureRange(lower, upper); });
        if (refusal) {
            ShowUserMessage(this, *refusal);
            ShowTemperature();
        }
    } else if (Axis* axis = SelectedParameter()) {
        const Refusal refusal =
            document_.Edit([&](SystemModel&) { return axis->SetParameterLimits(lower, upper); });
        if (refusal) {
            ShowUserMessage(this, *refusal);
            ShowParameterAxis(*axis);
        }
    }
}

// ------------------------------------------------------------------ cut planes

void ParametersTab::ResetCutEditor() {
    const SystemModel& model = Model();
    // The editor starts as the plane 1 X = 0.
    ui_->cutXEdit->setText(QStringLiteral("1"));
    for (QLineEdit* edit : {ui_->cutYEdit, ui_->cutZEdit, ui_->cutWEdit, ui_->cutConstantEdit})
        edit->setText(QStringLiteral("0"));
    const std::array<QLabel*, kDisplaySlots> labels{ui_->cutXAxisLabel, ui_->cutYAxisLabel,
                                                    ui_->cutZAxisLabel, ui_->cutWAxisLabel};
    const std::array<QLineEdit*, kDisplaySlots> edits{ui_->cutXEdit, ui_->cutYEdit, ui_->cutZEdit,
                                                      ui_->cutWEdit};
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        const bool used = model.IsDisplaySlotUsed(slot);
        labels[slot]->setText(used ? QString::fromStdString(model.DisplayAxis(slot).Label())
                                   : QString());
        // Edits of unused slots are disabled but still read by AddCutPlane, which is why the reset
        // leaves them at 0.
        edits[slot]->setEnabled(used);
    }
    UpdateAddButton();
}

void ParametersTab::UpdateAddButton() {
    // Both slots may also be taken by the planes that stand in for a missing
    // Z or projection axis.
    ui_->addCutButton->setEnabled(Model().CutPlaneCount() != 2);
}

void ParametersTab::FillCutList() {
    const SystemModel& model = Model();
    // While the model is not ready, the list keeps its old lines.
    if (!model.IsReady()) return;
    filling_ = true;
    ui_->cutList->clear();
    // Only user planes are listed, so line i is UserCutPlane(i), as SelectedCutPlane expects.
    for (int i = 0; i < model.UserCutPlaneCount(); ++i)
        ui_->cutList->addItem(CutPlaneText(model, *model.UserCutPlane(i)));
    filling_ = false;
}

int ParametersTab::SelectedCutRow() {
    const QList<QListWidgetItem*> selected = ui_->cutList->selectedItems();
    return selected.isEmpty() ? -1 : ui_->cutList->row(selected.first());
}

AuxiliaryPlane* ParametersTab::SelectedCutPlane() {
    const int row = SelectedCutRow();
    return row < 0 ? nullptr : Model().UserCutPlane(row);
}

void ParametersTab::ShowCutPlane() {
    const AuxiliaryPlane* plane = SelectedCutPlane();
    // The constant's editors work only while a plane is selected.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui_->constTermEdit, ui_->applyConstTermButton, ui_->constTermTrackbar})
        control->setEnabled(plane != nullptr);
    if (plane == nullptr) {
        ui_->constTermEdit->clear();
        return;
    }
    ui_->constTermEdit->setText(ShowNumber(plane->ConstTerm()));
    ShowOnTrackbar(*ui_->constTermTrackbar, plane->LogALowerLimit(), plane->LogAUpperLimit(),
                   plane->ConstTerm());
}

void ParametersTab::AddCutPlane() {
    // The editor holds no value of the model: a number beyond its bound
    // stays in its edit to be corrected, and no plane is added.
    std::array<double, 4> factors{};
    const std::array<QLineEdit*, kDisplaySlots> edits{ui_->cutXEdit, ui_->cutYEdit, ui_->cutZEdit,
                                                      ui_->cutWEdit};
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        // Factors are read from X to W; the first one beyond its bound stops the add before
        // anything is stored. Text that is not a number reads as 0.
        const std::optional<double> factor =
            ReadNumberWithinBound(this, *edits[slot], kDefaultFactor, Quantity::CutFactor);
        if (!factor) return;
        factors[slot] = *factor;
    }
    const std::optional<double> constant =
        ReadNumberWithinBound(this, *ui_->cutConstantEdit, kDefaultFactor, Quantity::CutConstant);
    if (!constant) return;
    const Refusal refusal =
        document_.Edit([&](SystemModel& model) { return model.AddCutPlane(factors, *constant); });
    if (refusal) {
        ShowUserMessage(this, *refusal);
        return;
    }
    // The new plane is taken to be the last line and is selected with filling_ raised; the add
    // button is checked again, since the count may now reach 2.
    FillCutList();
    filling_ = true;
    ui_->cutList->setCurrentRow(ui_->cutList->count() - 1);
    filling_ = false;
    ShowCutPlane();
    UpdateAddButton();
}

void ParametersTab::DeleteCutPlane() {
    const int row = SelectedCutRow();
    // Nothing is refreshed when no line is selected or the edit's result is false; no message is
    // shown here.
    if (row < 0 || !document_.Edit([row](SystemModel& model) { return model.DeleteCutPlane(row); }))
        return;
    // The rebuilt list has no selection, so ShowCutPlane disables the constant's editors.
    FillCutList();
    ShowCutPlane();
    UpdateAddButton();
}

void ParametersTab::ApplyConstTerm() {
    AuxiliaryPlane* plane = SelectedCutPlane();
    if (plane == nullptr) return;
    // Text that is not a number reads as the lower end of the plane's range.
    const QLineEdit& edit = *ui_->constTermEdit;
    SetConstTerm(*plane, ReadNumber(edit).value_or(plane->LogALowerLimit()), TextAsTyped(edit));
    // Shows the plane's constant again, whether or not it was accepted.
    ShowCutPlane();
}

void ParametersTab::MoveConstTerm(double value) {
    AuxiliaryPlane* plane = SelectedCutPlane();
    // Same guard as MoveParameter: a number the edit already shows is not applied again.
    if (plane == nullptr || ui_->constTermEdit->text() == ShowNumber(value)) return;
    // On refusal ShowCutPlane puts the edit and thumb back to the plane's constant.
    if (!SetConstTerm(*plane, value)) return ShowCutPlane();
    ui_->constTermEdit->setText(ShowNumber(value));
}

// A refused end leaves the plane's range as it was; the trackbar shows it again.
void ParametersTab::SetConstTermEnd(Refusal (AuxiliaryPlane::*set_end)(double), double end) {
    AuxiliaryPlane* plane = SelectedCutPlane();
    if (plane == nullptr) return;
    if (const Refusal refusal =
            document_.Edit([&](SystemModel&) { return (plane->*set_end)(end); })) {
        ShowUserMessage(this, *refusal);
        ShowCutPlane();
    }
}

bool ParametersTab::SetConstTerm(AuxiliaryPlane& plane, double value, std::string_view shown) {
    // The range widens with the stored constant, not `value`: with -10 to 0 and a constant of 3
    // the range becomes -10 to 3.
    const Refusal refusal = document_.Edit([&](SystemModel&) {
        Refusal refused = plane.SetConstTerm(value, shown);
        if (refused) return refused;
        // The trackbar's range grows to take the new constant.
        plane.SetLogALowerLimit(std::min(plane.LogALowerLimit(), plane.ConstTerm()));
        plane.SetLogAUpperLimit(std::max(plane.LogAUpperLimit(), plane.ConstTerm()));
        return refused;
    });
    if (refusal) {
        ShowUserMessage(this, *refusal);
        return false;
    }
    // Rewrites the selected line only, so the plane passed has to be the selected one, as both
    // callers' SelectedCutPlane gives.
    ui_->cutList->item(SelectedCutRow())->setText(CutPlaneText(Model(), plane));
    return true;
}

}  // namespace molvex
