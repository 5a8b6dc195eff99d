/*
 * Lets the user view and change how the model's diagram is drawn: an axis row per slot (X, Y, Z
 * and the projection W) with label, type, limits, zoom and a reciprocal box, plus rotation
 * buttons, drawing style and caption. Enter fills the type lists from the model's applied types,
 * then shows the axis and display settings, then enables controls by which slots are used. Changes
 * to the model are made inside document_.Edit. Axis settings are read and checked as a whole into
 * AxisSettings before StoreAxisSettings writes any of them. Style boxes and spins write back at
 * once, except while filling_ is set as the tab fills itself from the model.
 */
#include "ui/pages/display_tab.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <utility>

#include "core/axis_labels.h"
#include "core/messages.h"
#include "forms/ui_display_tab.h"
#include "ui/debug_log.h"
#include "ui/document.h"
#include "ui/message_box.h"
#include "ui/number_entry.h"

namespace molvex {

namespace {

// Fallback passed to ReadNumberOr for a limit edit whose text is not a number, so an empty limit
// reads as 0.
constexpr double kDefaultLimit = 0;
// Fallback for an unreadable zoom edit; unlike 0, it passes ReadZoom's check.
constexpr double kDefaultZoom = 1;

// FillTypeList stores each AxisType as its int in the item data; this casts the current item's
// data back.
AxisType SelectedType(const QComboBox& list) {
    return static_cast<AxisType>(list.currentData().toInt());
}

// ReadAxisSettings refuses these types at temperature 0, and FillTypeList offers them only when
// the temperature mode is None.
bool IsActivityType(AxisType type) { return type == AxisType::LogA || type == AxisType::MinusLogA; }

// ToggleInverse adds this to the label or strips it off when the limits switch between T and 1/T.
const QString kInversePrefix = QStringLiteral("1/");

}  // namespace

DisplayTab::DisplayTab(Document& document, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::DisplayTab>()), document_(document) {
    ui_->setupUi(this);
    // rows_ lets the slot loops treat the axes alike. The W row has only a label and a type, so
    // every loop touching limits, zoom or the inverse box stops at kSlotZ.
    rows_[kSlotX] = {ui_->xLabelEdit,      ui_->xTypeCombo, ui_->xLowerLimitEdit,
                     ui_->xUpperLimitEdit, ui_->xZoomEdit,  ui_->xShowInverseCheck};
    rows_[kSlotY] = {ui_->yLabelEdit,      ui_->yTypeCombo, ui_->yLowerLimitEdit,
                     ui_->yUpperLimitEdit, ui_->yZoomEdit,  ui_->yShowInverseCheck};
    rows_[kSlotZ] = {ui_->zLabelEdit,      ui_->zTypeCombo, ui_->zLowerLimitEdit,
                     ui_->zUpperLimitEdit, ui_->zZoomEdit,  ui_->zShowInverseCheck};
    rows_[kSlotW] = {ui_->projectionLabelEdit, ui_->projectionTypeCombo};

    // IsFineStep reads the modifiers at click time, so Alt held during the click gives a fine
    // step.
    connect(ui_->rotateLeftButton, &QPushButton::clicked, this,
            [this] { RotateLeft(IsFineStep()); });
    connect(ui_->rotateRightButton, &QPushButton::clicked, this,
            [this] { RotateRight(IsFineStep()); });
    connect(ui_->rotateUpButton, &QPushButton::clicked, this, [this] { RotateUp(IsFineStep()); });
    connect(ui_->rotateDownButton, &QPushButton::clicked, this,
            [this] { RotateDown(IsFineStep()); });
    connect(ui_->defaultAnglesButton, &QPushButton::clicked, this, &DisplayTab::ShowDefaultAngles);
    // The index selects a row of kPlaneAngles in ShowViewPlane: 0 is X-Y, 1 is X-Z, 2 is Y-Z.
    connect(ui_->xyPlaneButton, &QPushButton::clicked, this, [this] { ShowViewPlane(0); });
    connect(ui_->xzPlaneButton, &QPushButton::clicked, this, [this] { ShowViewPlane(1); });
    connect(ui_->yzPlaneButton, &QPushButton::clicked, this, [this] { ShowViewPlane(2); });

    connect(ui_->autoZoomCheck, &QCheckBox::toggled, this, &DisplayTab::SetAutoZoom);
    connect(ui_->applyAxisSettingsButton, &QPushButton::clicked, this,
            &DisplayTab::ApplyAxisSettings);
    connect(ui_->cancelAxisSettingsButton, &QPushButton::clicked, this,
            &DisplayTab::ShowAxisSettings);
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        // activated is emitted only for a user's choice, not for setCurrentIndex, so filling the
        // lists never proposes a label.
        connect(rows_[slot].Type, &QComboBox::activated, this,
                [this, slot] { ProposeLabel(slot); });
    }
    // Only the user's changes toggle the shown numbers, whether by a click, a
    // key or a screen reader's action: the tab's own filling is ignored.
    for (int slot = kSlotX; slot <= kSlotZ; ++slot) {
        connect(rows_[slot].ShowInverse, &QCheckBox::toggled, this, [this, slot](bool checked) {
            if (!filling_) ToggleInverse(slot, checked);
        });
    }

    // The same holds for the display settings: filling the tab never writes
    // back.
    for (QCheckBox* box : {ui_->showCaptionCheck, ui_->showGridCheck, ui_->showTicksCheck}) {
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!filling_) ApplyDisplaySettings();
        });
    }
    // activated comes only from the user, so this needs no filling_ check; ShowDisplaySettings
    // sets the index freely.
    connect(ui_->tickDirectionCombo, &QComboBox::activated, this,
            &DisplayTab::ApplyDisplaySettings);
    for (QSpinBox* spin : {ui_->tickLengthSpin, ui_->tickLabelIntervalSpin, ui_->tickCountSpin}) {
        // The numbers change by the arrows only.
        if (auto* edit = spin->findChild<QLineEdit*>()) edit->setReadOnly(true);
        connect(spin, &QSpinBox::valueChanged, this, [this] {
            if (!filling_) ApplyDisplaySettings();
        });
    }
    connect(ui_->applyCaptionButton, &QPushButton::clicked, this, &DisplayTab::ApplyCaption);
    connect(ui_->cancelCaptionButton, &QPushButton::clicked, this, &DisplayTab::CancelCaption);
}

DisplayTab::~DisplayTab() = default;

// Dereferences without a check and so needs a loaded model; RetranslateTypeLists tests for null
// before calling it.
SystemModel& DisplayTab::Model() { return *document_.Model(); }

// Offers only the types the applied one can turn into. Energies and potential interchange with
// each other; log a types interchange with each other, and with energies only when the mode is
// None. A temperature axis offers just its own type. Example: an applied LogA with a mode other
// than None lists only "log a" and "-log a".
void DisplayTab::FillTypeList(QComboBox& list, AxisType current, TemperatureAxisMode mode) {
    const bool activity_allowed = mode == TemperatureAxisMode::None;
    auto add = [&list](const QString& text, AxisType type) {
        list.addItem(text, static_cast<int>(type));
    };
    auto add_energies = [&] {
        add(tr("Energy [kJ]"), AxisType::EnergyKJ);
        add(tr("Energy [eV]"), AxisType::EnergyEV);
        add(tr("Potential [V]"), AxisType::PotentialV);
    };
    auto add_activities = [&] {
        add(tr("log a"), AxisType::LogA);
        add(tr("-log a"), AxisType::MinusLogA);
    };
    list.clear();
    switch (current) {
        case AxisType::EnergyKJ:
        case AxisType::PotentialV:
        case AxisType::EnergyEV:
            add_energies();
            if (activity_allowed) add_activities();
            break;
        case AxisType::LogA:
        case AxisType::MinusLogA:
            if (activity_allowed) add_energies();
            add_activities();
            break;
        case AxisType::Temperature: add(tr("T [K]"), AxisType::Temperature); break;
        case AxisType::InverseTemperature:
            add(tr("1/T [1/K]"), AxisType::InverseTemperature);
            break;
    }
}

void DisplayTab::Enter() {
    qCDebug(MolvexLog, "Display tab entered.");
    // Must come before ShowAxisSettings, which selects items by their data in these lists;
    // EnableControls runs last.
    FillTypeLists();
    ShowAxisSettings();
    ShowDisplaySettings();
    EnableControls();
}

void DisplayTab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi renews only the form's own texts; the type lists are filled by code and
        // are refilled separately.
        ui_->retranslateUi(this);
        RetranslateTypeLists();
    }
    QWidget::changeEvent(event);
}

// The type lists hold texts of the program: filled again in the new language,
// each keeps the type it shows (applied or not).
void DisplayTab::RetranslateTypeLists() {
    if (document_.Model() == nullptr || !Model().HasDisplayAxes()) return;
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        QComboBox& list = *rows_[slot].Type;
        // An empty list belongs to an unused slot, which FillTypeLists leaves empty.
        if (list.count() == 0) continue;
        // Keeps the clear and refill from emitting index-change signals.
        const QSignalBlocker blocker(list);
        const QVariant shown = list.currentData();
        // The list is rebuilt from the same applied type as before, so the shown, perhaps
        // unapplied, choice is found again by its data.
        FillTypeList(list, Model().DisplayAxis(slot).Type(), Model().TemperatureMode());
        list.setCurrentIndex(list.findData(shown));
    }
}

// Only sets the flag; ShowAxisSettings later checks the box and applies it to the zoom edits.
void DisplayTab::StartWithAutoZoom() { auto_zoom_ = true; }

void DisplayTab::FillTypeLists() {
    const SystemModel& model = Model();
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        QComboBox& list = *rows_[slot].Type;
        list.clear();
        if (model.IsDisplaySlotUsed(slot))
            FillTypeList(list, model.DisplayAxis(slot).Type(), model.TemperatureMode());
    }
}

void DisplayTab::EnableControls() {
    const SystemModel& model = Model();
    auto shows_inverse_temperature = [&model](int slot) {
        return model.DisplayAxis(slot).Type() == AxisType::InverseTemperature;
    };
    // Only a 1/T axis can show reciprocals, so the box is enabled only for that type.
    rows_[kSlotX].ShowInverse->setEnabled(shows_inverse_temperature(kSlotX));
    rows_[kSlotY].ShowInverse->setEnabled(shows_inverse_temperature(kSlotY));

    const bool z_used = model.IsDisplaySlotUsed(kSlotZ);
    // The Z zoom edit is not in this list: SetAutoZoom enables it, weighing auto zoom as well.
    for (QWidget* control :
         {static_cast<QWidget*>(rows_[kSlotZ].Label), static_cast<QWidget*>(rows_[kSlotZ].Type),
          static_cast<QWidget*>(rows_[kSlotZ].Lower), static_cast<QWidget*>(rows_[kSlotZ].Upper),
          static_cast<QWidget*>(ui_->rotateUpButton), static_cast<QWidget*>(ui_->rotateDownButton),
          static_cast<QWidget*>(ui_->xzPlaneButton), static_cast<QWidget*>(ui_->yzPlaneButton)})
        control->setEnabled(z_used);
    rows_[kSlotZ].ShowInverse->setEnabled(z_used && shows_inverse_temperature(kSlotZ));

    const bool w_used = model.IsDisplaySlotUsed(kSlotW);
    rows_[kSlotW].Label->setEnabled(w_used);
    rows_[kSlotW].Type->setEnabled(w_used);
}

void DisplayTab::ShowAxisSettings() {
    SystemModel& model = Model();
    // setChecked on an inverse box emits toggled; with filling_ set, ToggleInverse ignores it.
    const QScopedValueRollback filling(filling_, true);
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        AxisRow& row = rows_[slot];
        const bool used = model.IsDisplaySlotUsed(slot);
        // Every row is cleared first, so an unused slot stays blank.
        row.Label->clear();
        row.Type->setCurrentIndex(-1);
        if (slot != kSlotW) {
            row.Lower->clear();
            row.Upper->clear();
            row.Zoom->clear();
            row.ShowInverse->setChecked(false);
        }
        if (!used) continue;
        // If the applied type is missing from the list, the first item is shown rather than none.
        row.Type->setCurrentIndex(
            std::max(0, row.Type->findData(static_cast<int>(model.DisplayAxis(slot).Type()))));
        Axis& axis = model.AxisAt(model.DisplayAxisIndex(slot));
        if (slot != kSlotW) {
            double lower = axis.LowerLimit();
            double upper = axis.UpperLimit();
            // Only a 1/T axis can show reciprocals, and only of positive limits.
            bool inverse = axis.ShowsInverse() && axis.Type() == AxisType::InverseTemperature &&
                           lower > 0 && upper > 0;
            // Keeps the model's flag in line with what is shown; an axis flagged inverse but with
            // a limit of -1 has the flag cleared. Example: 1/T limits 0.002 and 0.004 shown
            // inverse read 500 in Lower and 250 in Upper.
            document_.Edit([&](SystemModel&) { axis.SetShowInverse(inverse); });
            if (inverse) {
                lower = 1 / lower;
                upper = 1 / upper;
            }
            row.ShowInverse->setChecked(inverse);
            row.Lower->setText(ShowNumber(lower));
            row.Upper->setText(ShowNumber(upper));
            row.Zoom->setText(ShowNumber(model.Zoom(slot)));
        }
        row.Label->setText(QString::fromStdString(axis.DisplayLabel()));
    }
    ui_->autoZoomCheck->setChecked(auto_zoom_);
    // toggled fires only when the box's state changes, so this call sets the zoom edits even when
    // the box was already in that state.
    SetAutoZoom(auto_zoom_);
}

// A type of another quantity brings the label of that quantity into the row
// ("log a(Fe)" for an energy axis of Fe that becomes log a), and the axis's
// own quantity its own label back; Apply stores what the row then shows.
void DisplayTab::ProposeLabel(int slot) {
    const Axis& axis = Model().DisplayAxis(slot);
    const AxisType type = SelectedType(*rows_[slot].Type);
    // For another quantity, the label is built from the axis's composition label, label and
    // applied type; otherwise the stored display label comes back.
    const std::string label =
        ChangesQuantity(axis.Type(), type)
            ? QuantityLabel(type, AxisComponent(axis.CompositionLabel(), axis.Label(), axis.Type()))
            : axis.DisplayLabel();
    rows_[slot].Label->setText(QString::fromStdString(label));
}

void DisplayTab::SetAutoZoom(bool on) {
    auto_zoom_ = on;
    rows_[kSlotX].Zoom->setEnabled(!on);
    rows_[kSlotY].Zoom->setEnabled(!on);
    // With no Z axis, its zoom edit stays disabled even with auto zoom off.
    rows_[kSlotZ].Zoom->setEnabled(!on && Model().IsDisplaySlotUsed(kSlotZ));
}

void DisplayTab::ShowDisplaySettings() {
    const SystemModel& model = Model();
    const DrawingStyle& style = model.Style();
    // Set and cleared by hand; the toggled and valueChanged handlers test it, so setChecked and
    // setValue here write nothing back.
    filling_ = true;
    ui_->captionEdit->setPlainText(QString::fromStdString(model.DiagramName()));
    ui_->showCaptionCheck->setChecked(style.ShowCaption);
    ui_->showGridCheck->setChecked(style.ShowGrid);
    ui_->showTicksCheck->setChecked(style.ShowTicks);
    // Item 0 "Outward" is the direction +1, item 1 "Inward" −1.
    ui_->tickDirectionCombo->setCurrentIndex(style.TickDirection < 0 ? 1 : 0);
    ui_->tickLengthSpin->setValue(style.TickLength);
    ui_->tickLabelIntervalSpin->setValue(style.LabelInterval);
    ui_->tickCountSpin->setValue(style.TickDivisions);
    filling_ = false;
}

// ------------------------------------------------------------------ rotation

bool DisplayTab::IsFineStep() {
    return QApplication::keyboardModifiers().testFlag(Qt::AltModifier);
}

// A flat diagram has no elevation to change: up and down turn nothing, and
// nothing is redrawn.
void DisplayTab::RotateLeft(bool fine) {
    // Each turn is one Edit; the model chooses the step size from fine.
    document_.Edit([fine](SystemModel& model) { model.RotateLeft(fine); });
}

void DisplayTab::RotateRight(bool fine) {
    document_.Edit([fine](SystemModel& model) { model.RotateRight(fine); });
}

void DisplayTab::RotateUp(bool fine) {
    document_.Edit([fine](SystemModel& model) { model.RotateUp(fine); });
}

void DisplayTab::RotateDown(bool fine) {
    document_.Edit([fine](SystemModel& model) { model.RotateDown(fine); });
}

void DisplayTab::ShowViewPlane(int plane) {
    // Azimuth and elevation that look straight onto the X-Y, X-Z and Y-Z planes.
    static constexpr std::array<std::pair<int, int>, 3> kPlaneAngles{{{270, 90}, {270, 0}, {0, 0}}};
    // Indexes outside the table are ignored; the buttons pass only 0 to 2.
    if (plane < 0 || plane >= static_cast<int>(kPlaneAngles.size())) return;
    // Azimuth and elevation change within one Edit.
    document_.Edit([plane](SystemModel& model) {
        model.SetAzimuth(kPlaneAngles[plane].first);
        model.SetElevation(kPlaneAngles[plane].second);
    });
}

void DisplayTab::ShowDefaultAngles() {
    document_.Edit([](SystemModel& model) { model.SetDefaultAngles(); });
}

// ------------------------------------------------------------------ axis settings

void DisplayTab::ApplyAxisSettings() {
    const std::optional<AxisSettings> settings = ReadAxisSettings();
    // Empty when the user declined or was already told what is wrong.
    if (!settings) return;
    // The checks above read the whole form before the model takes any of
    // it, so that one wrong limit changes no axis; should the model still
    // refuse an axis, the tab tells why and shows the model's settings again.
    const Refusal refusal =
        document_.Edit([&](SystemModel& model) { return StoreAxisSettings(model, *settings); });
    // With auto zoom, StoreAxisSettings let the model compute the zooms; the edits are refreshed
    // to show them, refusal or not.
    if (auto_zoom_) {
        for (int slot = kSlotX; slot <= kSlotZ; ++slot) {
            if (settings->Used[slot]) rows_[slot].Zoom->setText(ShowNumber(Model().Zoom(slot)));
        }
    }
    if (refusal) {
        ShowUserMessage(this, *refusal);
        // A partly stored form may have changed applied types, and the lists depend on them, so
        // they are rebuilt before ShowAxisSettings selects from them.
        FillTypeLists();
        ShowAxisSettings();
    }
}

// Reads type and label for each used slot, W included. It then asks for confirmation if any type
// differs from the applied one, refuses log a axes at temperature 0, and reads limits and, without
// auto zoom, zooms. It stops at the first failure with nullopt once the user has been told.
std::optional<DisplayTab::AxisSettings> DisplayTab::ReadAxisSettings() {
    const SystemModel& model = Model();
    AxisSettings settings;
    bool types_change = false;
    bool activity_axis = false;
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        settings.Used[slot] = model.IsDisplaySlotUsed(slot);
        if (!settings.Used[slot]) continue;
        settings.Types[slot] = SelectedType(*rows_[slot].Type);
        settings.Labels[slot] = rows_[slot].Label->text().toStdString();
        types_change |= settings.Types[slot] != model.DisplayAxis(slot).Type();
        activity_axis |= IsActivityType(settings.Types[slot]);
    }
    if (types_change && !Confirm(this, tr("Axis types are being changed.") + QLatin1Char('\n') +
                                           tr("Are axis labels, limits appropriately set?")))
        return std::nullopt;
    if (model.Temperature() == 0 && activity_axis) {
        ShowUserMessage(this, UserMessage{MessageKind::Warning, msg::kLogAAxesAtTZero, {}});
        return std::nullopt;
    }
    for (int slot = kSlotX; slot <= kSlotZ; ++slot) {
        if (settings.Used[slot] && !ReadLimits(slot, settings)) return std::nullopt;
    }
    if (!auto_zoom_) {
        for (int slot = kSlotX; slot <= kSlotZ; ++slot) {
            if (settings.Used[slot] && !ReadZoom(slot, settings)) return std::nullopt;
        }
    }
    return settings;
}

// Example with the box checked: Lower 500 and Upper 250 (K) are positive and within the
// temperature bound. They invert to 0.002 and 0.004, which are in order and stored. The reverse,
// 250 and 500, gives 0.004 and 0.002 and contradicts.
bool DisplayTab::ReadLimits(int slot, AxisSettings& settings) {
    AxisRow& row = rows_[slot];
    double lower = ReadNumberOr(*row.Lower, kDefaultLimit);
    double upper = ReadNumberOr(*row.Upper, kDefaultLimit);
    const bool inverse = row.ShowInverse->isChecked();
    // Checked before inverting, so no zero or negative limit is inverted.
    if (inverse && (lower <= 0 || upper <= 0)) {
        ShowMessage(this, MessageKind::Error,
                    tr("Lower limits and upper limits") +
                        tr(" must be positive when inverse numbers are used."));
        return false;
    }
    // Reciprocals of 1/T limits are temperatures; their bound keeps the
    // 1/T values within theirs.
    const Quantity quantity =
        inverse ? Quantity::Temperature : QuantityOfAxis(settings.Types[slot]);
    // The bound is checked on the edit's text as the quantity shown; on failure that edit shows
    // the model's limit again.
    if (!IsWithinBoundOrTell(*row.Lower, quantity)) {
        ShowLimit(slot, LimitEnd::Lower);
        return false;
    }
    if (!IsWithinBoundOrTell(*row.Upper, quantity)) {
        ShowLimit(slot, LimitEnd::Upper);
        return false;
    }
    if (inverse) {
        lower = 1 / lower;
        upper = 1 / upper;
    }
    // Equal limits are refused too.
    if (!(lower < upper)) {
        ShowUserMessage(this, UserMessage{MessageKind::Error, msg::kLimitsContradict});
        return false;
    }
    settings.Lower[slot] = lower;
    settings.Upper[slot] = upper;
    settings.Inverse[slot] = inverse;
    return true;
}

bool DisplayTab::ReadZoom(int slot, AxisSettings& settings) {
    QLineEdit& edit = *rows_[slot].Zoom;
    const double zoom = ReadNumberOr(edit, kDefaultZoom);
    // Zero is refused before the bound check; unreadable text already became 1.
    if (zoom == 0) {
        ShowMessage(this, MessageKind::Error, tr("Axis zoom factor") + tr(" cannot be 0."));
        return false;
    }
    if (!IsWithinBoundOrTell(edit, Quantity::Zoom)) {
        // A zoom out of bounds is replaced by the model's current zoom.
        edit.setText(ShowNumber(Model().Zoom(slot)));
        return false;
    }
    settings.Zoom[slot] = zoom;
    return true;
}

// Runs inside document_.Edit. Each slot's type and limits are set separately: a refused slot keeps
// its old state and skips its inverse flag, while the other slots are still stored. Labels are set
// for every used slot, refused or not. Then zooms are set, or AutoZoom runs after the new limits
// are in. The refusal returned is the one KeepFirstRefusal keeps.
Refusal DisplayTab::StoreAxisSettings(SystemModel& model, const AxisSettings& settings) const {
    Refusal first_refusal;
    for (int slot = kSlotX; slot <= kSlotZ; ++slot) {
        if (!settings.Used[slot]) continue;
        if (Refusal refusal = model.SetAxisTypeAndLimits(
                slot, settings.Types[slot], settings.Lower[slot], settings.Upper[slot])) {
            KeepFirstRefusal(first_refusal, std::move(refusal));
            continue;
        }
        model.AxisAt(model.DisplayAxisIndex(slot)).SetShowInverse(settings.Inverse[slot]);
    }
    if (settings.Used[kSlotW])
        KeepFirstRefusal(first_refusal, model.SetProjectionAxisType(settings.Types[kSlotW]));
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        if (settings.Used[slot])
            model.AxisAt(model.DisplayAxisIndex(slot)).SetDisplayLabel(settings.Labels[slot]);
    }
    if (auto_zoom_) {
        model.AutoZoom();
    } else {
        for (int slot = kSlotX; slot <= kSlotZ; ++slot) {
            if (settings.Used[slot]) model.SetZoom(slot, settings.Zoom[slot]);
        }
    }
    return first_refusal;
}

// ReadNumberOrWithinBound is given the fallback 0, so unreadable text passes here; only a number
// out of bounds fails.
bool DisplayTab::IsWithinBoundOrTell(const QLineEdit& edit, Quantity quantity) {
    // Text that is not a number takes its default; only a number is checked.
    return ReadNumberOrWithinBound(this, edit.text(), 0, quantity).has_value();
}

void DisplayTab::ShowLimit(int slot, LimitEnd end) {
    // Uses the box's current state to decide whether the limit is shown as a reciprocal.
    return ShowLimit(slot, end, rows_[slot].ShowInverse->isChecked());
}

// As ShowAxisSettings shows it: reciprocals only of a positive limit.
void DisplayTab::ShowLimit(int slot, LimitEnd end, bool inverse) {
    const Axis& axis = Model().DisplayAxis(slot);
    double limit = end == LimitEnd::Lower ? axis.LowerLimit() : axis.UpperLimit();
    // A limit of 0 or below is shown as it is, never inverted.
    if (inverse && limit > 0) limit = 1 / limit;
    (end == LimitEnd::Lower ? rows_[slot].Lower : rows_[slot].Upper)->setText(ShowNumber(limit));
}

// Only swaps the shown numbers and the label; the model changes on Apply. Example: checking the
// box with edits 0.002 and 0.004 shows 500 and 250, and the label "1/T" becomes "T"; clearing it
// again gives "1/T" back.
void DisplayTab::ToggleInverse(int slot, bool checked) {
    AxisRow& row = rows_[slot];
    // Undoes the user's toggle with filling_ set, so the toggled signal it emits does not re-enter
    // this method.
    auto put_back = [this, &row, checked] {
        const QScopedValueRollback filling(filling_, true);
        row.ShowInverse->setChecked(!checked);
    };
    // Read strictly: unreadable text stops the toggle rather than taking a default.
    const std::optional<double> lower = ReadNumberStrictly(this, *row.Lower);
    if (!lower) return put_back();
    const std::optional<double> upper = ReadNumberStrictly(this, *row.Upper);
    if (!upper) return put_back();
    if (*lower <= 0 || *upper <= 0) {
        ShowMessage(this, MessageKind::Error,
                    tr("Lower limits and upper limits") + tr(" must be positive."));
        return put_back();
    }
    // The edits still show the numbers of the state the box had: 1/T before
    // it was checked, T before it was cleared.
    const Quantity shown = checked ? Quantity::InverseTemperature : Quantity::Temperature;
    for (LimitEnd end : {LimitEnd::Lower, LimitEnd::Upper}) {
        const QLineEdit& edit = end == LimitEnd::Lower ? *row.Lower : *row.Upper;
        if (!ReadNumberStrictly(this, edit, shown)) {
            // The edit that fails its bound gets the model's limit, shown as in the state before
            // the toggle (!checked).
            ShowLimit(slot, end, !checked);
            return put_back();
        }
    }
    row.Lower->setText(ShowNumber(1 / *lower));
    row.Upper->setText(ShowNumber(1 / *upper));
    const QString label = row.Label->text();
    row.Label->setText(label.startsWith(kInversePrefix) ? label.mid(kInversePrefix.size())
                                                        : kInversePrefix + label);
}

// ------------------------------------------------------------------ display settings

void DisplayTab::ApplyDisplaySettings() {
    // Starts from the model's style, so fields not on the tab keep their values.
    DrawingStyle style = Model().Style();
    style.ShowCaption = ui_->showCaptionCheck->isChecked();
    style.ShowGrid = ui_->showGridCheck->isChecked();
    style.ShowTicks = ui_->showTicksCheck->isChecked();
    // Item 0 gives 1 - 0 = 1 (outward), and item 1 gives 1 - 2 = -1 (inward).
    style.TickDirection = 1 - 2 * ui_->tickDirectionCombo->currentIndex();
    style.TickLength = ui_->tickLengthSpin->value();
    style.LabelInterval = ui_->tickLabelIntervalSpin->value();
    style.TickDivisions = ui_->tickCountSpin->value();
    document_.Edit([&style](SystemModel& model) { model.SetStyle(style); });
}

void DisplayTab::ApplyCaption() {
    // The caption reaches the model only through this button; CancelCaption shows the model's
    // caption again.
    const std::string caption = ui_->captionEdit->toPlainText().toStdString();
    document_.Edit([&caption](SystemModel& model) { model.SetDiagramName(caption); });
}

void DisplayTab::CancelCaption() {
    ui_->captionEdit->setPlainText(QString::fromStdString(Model().DiagramName()));
}

}  // namespace molvex
