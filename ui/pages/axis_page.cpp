#include "ui/pages/axis_page.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QWheelEvent>
#include <algorithm>

#include "core/diagram_setup.h"
#include "core/system_model.h"
#include "forms/ui_axis_page.h"
#include "ui/dialogs/axis_type_conversion_dialog.h"
#include "ui/document.h"
#include "ui/message_box.h"
#include "ui/prompts.h"
#include "ui/widgets/diagram_view.h"

namespace molvex {

namespace {

// The items of the temperature-axis choice, in this order.
constexpr TemperatureAxisMode kTemperatureChoices[] = {TemperatureAxisMode::None,
                                                       TemperatureAxisMode::Temperature,
                                                       TemperatureAxisMode::InverseTemperature};

int TemperatureChoiceOf(TemperatureAxisMode mode) {
    const auto* found =
        std::find(std::begin(kTemperatureChoices), std::end(kTemperatureChoices), mode);
    return static_cast<int>(found - std::begin(kTemperatureChoices));
}

// The wheel turns the preview by this much, or by the fine step with Alt.
constexpr int kWheelStep = 5;
constexpr int kFineWheelStep = 1;

}  // namespace

AxisPage::AxisPage(Document& document, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::AxisPage>()), document_(document) {
    ui_->setupUi(this);
    ui_->preview->SetStyle(DiagramView::Style::Preview);
    ui_->preview->installEventFilter(this);
    SetTemperatureChoiceItems();
    ConnectSignals();
}

AxisPage::~AxisPage() = default;

DiagramView* AxisPage::Preview() const { return ui_->preview; }

void AxisPage::ConnectSignals() {
    connect(ui_->temperatureAxisGroup, &RadioGroup::ItemChosen, this,
            &AxisPage::ApplyTemperatureAxis);
    for (QComboBox* combo :
         {ui_->xAxisCombo, ui_->yAxisCombo, ui_->zAxisCombo, ui_->projectionAxisCombo}) {
        connect(combo, &QComboBox::activated, this, &AxisPage::ApplyDisplayAxes);
    }
    connect(ui_->parameterList, &QListWidget::itemChanged, this, [this] {
        if (!filling_) ApplyParameters();
    });
    connect(ui_->phaseList, &QListWidget::itemChanged, this, [this] {
        if (!filling_) ApplyPhaseSelection();
    });
    connect(ui_->checkAllParametersButton, &QPushButton::clicked, this, [this] {
        CheckEveryRow(ui_->parameterList, true);
        ApplyParameters();
    });
    connect(ui_->uncheckAllParametersButton, &QPushButton::clicked, this, [this] {
        CheckEveryRow(ui_->parameterList, false);
        ApplyParameters();
    });
    connect(ui_->checkAllPhasesButton, &QPushButton::clicked, this, [this] {
        CheckEveryRow(ui_->phaseList, true);
        ApplyPhaseSelection();
    });
    connect(ui_->uncheckAllPhasesButton, &QPushButton::clicked, this, [this] {
        CheckEveryRow(ui_->phaseList, false);
        ApplyPhaseSelection();
    });
    // The preview follows the model only while the page holds it (Enter to
    // Leave); a replaced model must never be drawn from here again.
    ui_->preview->SetDocument(&document_);
    connect(&document_, &Document::Changed, ui_->preview, [this](ChangeSet changes) {
        if (changes.ConcernsPicture()) ui_->preview->Redraw();
    });
    connect(&document_, &Document::ModelReplaced, this, &AxisPage::Leave);
}

void AxisPage::SetTemperatureChoiceItems() {
    ui_->temperatureAxisGroup->SetItems(
        {tr("None"), tr("(Advanced) Use T axis"), tr("(Advanced) Use 1/T axis")});
}

void AxisPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

void AxisPage::Retranslate() {
    ui_->retranslateUi(this);
    SetTemperatureChoiceItems();
    if (ui_->zAxisCombo->count() > 0) ui_->zAxisCombo->setItemText(0, tr("None"));
    if (ui_->projectionAxisCombo->count() > 0) ui_->projectionAxisCombo->setItemText(0, tr("None"));
    const QSignalBlocker parameter_blocker(ui_->parameterList);
    const QSignalBlocker phase_blocker(ui_->phaseList);
    if (parameter_message_ != ListMessage::None)
        ui_->parameterList->item(0)->setText(MessageText(parameter_message_));
    if (phase_message_ != ListMessage::None)
        ui_->phaseList->item(0)->setText(MessageText(phase_message_));
}

// ---- Entering and leaving ----

void AxisPage::Enter() {
    SystemModel* model = document_.Model();
    // Also ends a drag that was in progress when the page was left.
    ui_->preview->SetModel(model);
    if (model == nullptr) return;
    ui_->temperatureAxisGroup->SetCurrentIndex(TemperatureChoiceOf(model->TemperatureMode()));
    ui_->temperatureAxisGroup->setEnabled(model->IsTemperatureDependent());
    ApplyTemperatureAxis();
}

void AxisPage::Leave() { ui_->preview->SetModel(nullptr); }

// ---- The cascade ----

// Each step of the cascade is an edit, and so is the whole: the preview and
// the other views hear of a cascade once, at its end.
void AxisPage::ApplyTemperatureAxis() {
    if (!document_.HasModel()) return;
    document_.Edit([this](SystemModel& model) {
        const int choice = ui_->temperatureAxisGroup->CurrentIndex();
        // A temperature axis that is chosen anew is shown at once, as the
        // command line shows it: the axis lists start from the defaults again.
        const bool mode_changed =
            choice >= 0 && kTemperatureChoices[choice] != model.TemperatureMode();
        if (choice >= 0) {
            model.SetTemperatureAxisMode(kTemperatureChoices[choice]);
            // The axes whose type the mode does not allow were converted, and
            // their labels may now name the wrong quantity.
            if (!model.ConvertedAxes().empty()) {
                AxisTypeConversionDialog dialog(model, this);
                CurrentPrompts().RunDialog(dialog);
            }
        }
        FillAxisLists(!mode_changed);
        ApplyDisplayAxes();
    });
}

void AxisPage::FillAxisLists(bool keep_choices) {
    const SystemModel& model = *document_.Model();
    QStringList labels;
    for (int i = 0; i < model.Dimension(); ++i) {
        labels << QString::fromStdString(model.Axes()[i]->Label());
    }
    if (model.HasTemperatureAxis()) {
        labels << QString::fromStdString(model.TemperatureAxis().Label());
    }
    QComboBox* x = ui_->xAxisCombo;
    QComboBox* y = ui_->yAxisCombo;
    QComboBox* z = ui_->zAxisCombo;
    QComboBox* w = ui_->projectionAxisCombo;
    for (QComboBox* combo : {x, y, z, w}) {
        combo->clear();
        if (combo == z || combo == w) combo->addItem(tr("None"));
        combo->addItems(labels);
    }
    // An earlier choice that the model keeps comes back, within the lists,
    // when asked to.
    auto restore = [&model](QComboBox* combo, int slot, int offset) {
        const int index = model.DisplayAxisIndex(slot);
        if (index != kAxisNotChosen)
            combo->setCurrentIndex(std::min(index + offset, combo->count() - 1));
    };
    // The Z and projection lists begin with "None" (kNoAxis + 1 = 0).
    const std::array<int, kDisplaySlots> defaults = DefaultDisplayAxes(model);
    x->setCurrentIndex(defaults[kSlotX]);
    y->setCurrentIndex(defaults[kSlotY]);
    z->setCurrentIndex(defaults[kSlotZ] + 1);
    w->setCurrentIndex(defaults[kSlotW] + 1);
    const bool three_axes = labels.size() >= 3;
    z->setEnabled(three_axes);
    w->setEnabled(three_axes);
    if (!keep_choices) return;
    restore(x, kSlotX, 0);
    restore(y, kSlotY, 0);
    if (three_axes) {
        restore(z, kSlotZ, 1);
        restore(w, kSlotW, 1);
    }
}

std::array<int, 4> AxisPage::ChosenAxes() const {
    // The Z and projection lists begin with "None", which stands for no axis.
    return {ui_->xAxisCombo->currentIndex(), ui_->yAxisCombo->currentIndex(),
            ui_->zAxisCombo->currentIndex() - 1, ui_->projectionAxisCombo->currentIndex() - 1};
}

void AxisPage::ApplyDisplayAxes() {
    if (!document_.HasModel()) return;
    document_.Edit([this](SystemModel& model) {
        filling_ = true;
        ui_->parameterList->clear();
        const std::array<int, 4> axes = ChosenAxes();
        if (model.SetDisplayAxes(axes[kSlotX], axes[kSlotY], axes[kSlotZ], axes[kSlotW])) {
            parameter_message_ = ListMessage::AxisSelectedTwice;
            ShowListMessage(ui_->parameterList, parameter_message_);
        } else {
            parameter_message_ = ListMessage::None;
            for (int index : model.ParameterCandidates()) {
                AddCheckRow(ui_->parameterList,
                            QString::fromStdString(model.Axes()[index]->Label()), true);
            }
            emit DisplayAxesChosen();
        }
        filling_ = false;
        ApplyParameters();
    });
}

void AxisPage::ApplyParameters() {
    if (!document_.HasModel()) return;
    document_.Edit([this](SystemModel& model) {
        filling_ = true;
        ui_->phaseList->clear();
        phase_message_ = ListMessage::None;
        if (model.HasDuplicateAxes(ChosenAxes())) {
            phase_message_ = ListMessage::AxisSelectedTwice;
        } else if (model.SetParameterAxes(CheckMarks(ui_->parameterList))) {
            phase_message_ = ListMessage::TemperatureAxisUnused;
        }
        if (phase_message_ != ListMessage::None) {
            ShowListMessage(ui_->phaseList, phase_message_);
            filling_ = false;
            return;
        }
        const std::vector<bool> flags = DefaultPhaseFlags(model);
        const std::vector<int>& candidates = model.PhaseCandidates();
        for (std::size_t row = 0; row < candidates.size(); ++row) {
            AddCheckRow(ui_->phaseList,
                        QString::fromStdString(model.Phases()[candidates[row]]->Name()),
                        flags[row]);
        }
        filling_ = false;
        ApplyPhaseSelection();
    });
}

bool AxisPage::ApplyPhaseSelection() {
    if (!document_.HasModel()) return false;
    return document_.Edit([this](SystemModel& model) {
        if (model.HasDuplicateAxes(ChosenAxes())) {
            ShowUserMessage(this, {MessageKind::Warning, msg::kSameAxisTwice, {}});
            return false;
        }
        // The phase list shows why the parameters were refused, not phases:
        // there is nothing to pass to the model, and no diagram to go on with.
        if (phase_message_ == ListMessage::TemperatureAxisUnused) {
            ShowUserMessage(this, {MessageKind::Warning, msg::kTempAxisMustBeUsed, {}});
            return false;
        }
        return model.RebuildCalcList(CheckMarks(ui_->phaseList));
    });
}

// ---- Lists ----

QString AxisPage::MessageText(ListMessage message) {
    switch (message) {
        case ListMessage::AxisSelectedTwice: return tr("An axis selected twice.");
        case ListMessage::TemperatureAxisUnused:
            return QCoreApplication::translate(kMessageContext, msg::kTempAxisMustBeUsed);
        case ListMessage::None: break;
    }
    return {};
}

void AxisPage::ShowListMessage(QListWidget* list, ListMessage message) {
    AddCheckRow(list, MessageText(message), false);
}

void AxisPage::AddCheckRow(QListWidget* list, const QString& text, bool checked) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

std::vector<bool> AxisPage::CheckMarks(const QListWidget* list) {
    std::vector<bool> marks;
    for (int row = 0; row < list->count(); ++row) {
        marks.push_back(list->item(row)->checkState() == Qt::Checked);
    }
    return marks;
}

void AxisPage::CheckEveryRow(QListWidget* list, bool checked) {
    const QSignalBlocker blocker(list);
    for (int row = 0; row < list->count(); ++row) {
        list->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

// ---- Preview ----

bool AxisPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->preview && event->type() == QEvent::Wheel) {
        return RotateByWheel(*static_cast<QWheelEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

// The wheel turns the preview about the vertical axis with Ctrl, otherwise
// (in three dimensions only) up and down. The event is taken even when a
// flat diagram does not turn, so that nothing behind the preview scrolls.
bool AxisPage::RotateByWheel(const QWheelEvent& event) {
    SystemModel* model = document_.Model();
    if (model == nullptr || !model->IsReady()) return false;
    const int step = event.modifiers() & Qt::AltModifier ? kFineWheelStep : kWheelStep;
    // With Alt held, some platforms report the vertical wheel as horizontal.
    const QPoint angle = event.angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta != 0) {
        const int turn = delta > 0 ? -step : step;
        document_.Edit([&](SystemModel& turned) {
            if (event.modifiers() & Qt::ControlModifier) {
                turned.RotateBy(turn, 0);
            } else if (turned.IsDisplaySlotUsed(kSlotZ)) {
                turned.RotateBy(0, turn);
            }
        });
    }
    return true;
}

}  // namespace molvex
