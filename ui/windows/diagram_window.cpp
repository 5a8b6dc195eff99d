#include "ui/windows/diagram_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QWheelEvent>

#include "core/drawing_conditions.h"
#include "core/system_model.h"
#include "forms/ui_diagram_window.h"
#include "render/qt_text.h"
#include "ui/document.h"
#include "ui/number_entry.h"
#include "ui/widgets/diagram_view.h"

namespace molvex {

namespace {

// Widths of the canvas-size and angle parts of the status bar; the hint
// takes the rest.
constexpr int kStatusPartWidth = 200;

}  // namespace

DiagramWindow::DiagramWindow(Document& document, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::DiagramWindow>()), document_(document) {
    ui_->setupUi(this);

    canvas_size_label_ = new QLabel(this);
    canvas_size_label_->setObjectName(QStringLiteral("canvasSizeLabel"));
    canvas_size_label_->setMinimumWidth(kStatusPartWidth);
    angles_label_ = new QLabel(this);
    angles_label_->setObjectName(QStringLiteral("viewAnglesLabel"));
    angles_label_->setMinimumWidth(kStatusPartWidth);
    temperature_label_ = new QLabel(this);
    temperature_label_->setObjectName(QStringLiteral("temperatureLabel"));
    hint_label_ = new QLabel(this);
    hint_label_->setObjectName(QStringLiteral("rotationHintLabel"));
    ui_->statusBar->addWidget(canvas_size_label_);
    ui_->statusBar->addWidget(angles_label_);
    ui_->statusBar->addWidget(temperature_label_);
    ui_->statusBar->addWidget(hint_label_, 1);

    BuildContextMenu();
    Retranslate();

    // The status bar follows the canvas, which follows the view's size.
    ui_->diagramView->installEventFilter(this);
    connect(ui_->diagramView, &DiagramView::ContextMenuRequested, this,
            &DiagramWindow::OpenContextMenu);
    ui_->diagramView->SetDocument(&document_);
    connect(&document_, &Document::Changed, this, &DiagramWindow::HandleDocumentChanged);
    connect(&document_, &Document::ModelReplaced, this, &DiagramWindow::HandleModelReplaced);
}

DiagramWindow::~DiagramWindow() = default;

DiagramView* DiagramWindow::View() const { return ui_->diagramView; }

void DiagramWindow::ShowForModel() {
    // Shown without a model first, so that the view's first resize draws
    // nothing and the diagram is drawn once, at its final size.
    ui_->diagramView->SetModel(nullptr);
    show();
    ui_->diagramView->SetModel(document_.Model());
    UpdateStatus();
    // The arrow keys turn the diagram at once, without a click first.
    raise();
    activateWindow();
}

void DiagramWindow::BuildContextMenu() {
    context_menu_ = new QMenu(this);
    context_menu_->setObjectName(QStringLiteral("diagramMenu"));
    const auto add_view_item = [this](const char* object_name, ViewPlane plane) {
        QAction* action = context_menu_->addAction(QString());
        action->setObjectName(QString::fromLatin1(object_name));
        connect(action, &QAction::triggered, this,
                [this, plane] { emit ViewPlaneRequested(plane); });
        return action;
    };
    show_xy_action_ = add_view_item("showXyAction", ViewPlane::XY);
    show_xz_action_ = add_view_item("showXzAction", ViewPlane::XZ);
    show_yz_action_ = add_view_item("showYzAction", ViewPlane::YZ);
    context_menu_->addSeparator();
    const std::pair<QAction*, OutputCommand> commands[] = {
        {ui_->copyImageAction, OutputCommand::CopyImage},
        {ui_->saveImageAction, OutputCommand::SaveImage},
        {ui_->printImageAction, OutputCommand::PrintImage},
        {ui_->showPointListAction, OutputCommand::ShowPointList},
        {ui_->showConditionsAction, OutputCommand::ShowConditions},
        {ui_->optionsAction, OutputCommand::ShowOptions},
    };
    for (const auto& [action, command] : commands) {
        connect(action, &QAction::triggered, this,
                [this, command = command] { emit OutputRequested(command); });
    }
    context_menu_->addAction(ui_->copyImageAction);
    context_menu_->addAction(ui_->saveImageAction);
    context_menu_->addAction(ui_->printImageAction);
    context_menu_->addSeparator();
    context_menu_->addAction(ui_->showPointListAction);
    context_menu_->addAction(ui_->showConditionsAction);
    context_menu_->addSeparator();
    context_menu_->addAction(ui_->optionsAction);
}

void DiagramWindow::OpenContextMenu(const QPoint& global_position) {
    SetViewCaptions();
    context_menu_->popup(global_position);
}

// The view items are named after the axes as the diagram labels them now.
void DiagramWindow::SetViewCaptions() {
    const SystemModel* model = document_.Model();
    if (model == nullptr || !model->HasDisplayAxes()) return;
    const auto label = [model](int slot) {
        return ToQString(model->DisplayAxis(slot).DisplayLabel());
    };
    const auto caption = [&label](int up, int across) {
        return tr("Show ") + label(up) + QStringLiteral(" - ") + label(across) + tr(" diagram");
    };
    show_xy_action_->setText(caption(kSlotY, kSlotX));
    show_xz_action_->setText(caption(kSlotZ, kSlotX));
    show_yz_action_->setText(caption(kSlotZ, kSlotY));
    const bool has_z = model->IsDisplaySlotUsed(kSlotZ);
    show_xz_action_->setVisible(has_z);
    show_yz_action_->setVisible(has_z);
}

void DiagramWindow::Retranslate() {
    ui_->retranslateUi(this);
    hint_label_->setText(tr("Use arrow keys or mouse wheel to rotate the diagram."));
    UpdateStatus();
}

void DiagramWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QMainWindow::changeEvent(event);
}

QSize DiagramWindow::CanvasSize() const { return ui_->diagramView->size() + QSize(1, 1); }

void DiagramWindow::UpdateStatus() {
    canvas_size_label_->setText(tr("Width") + QStringLiteral(": ") +
                                QString::number(CanvasSize().width()) + QStringLiteral(", ") +
                                tr("Height") + QStringLiteral(": ") +
                                QString::number(CanvasSize().height()));
    const SystemModel* model = document_.Model();
    if (model == nullptr) {
        angles_label_->clear();
        temperature_label_->clear();
        return;
    }
    angles_label_->setText(tr("Azimuth") + QStringLiteral(": ") +
                           QString::number(model->View().Azimuth) + QStringLiteral(", ") +
                           tr("Elevation") + QStringLiteral(": ") +
                           QString::number(model->View().Elevation));
    // A diagram whose temperature is no display axis is drawn at one
    // temperature, which nothing else in the window shows.
    const std::optional<double> kelvin = FixedTemperature(*model);
    temperature_label_->setText(
        kelvin ? QStringLiteral("T = ") + ShowNumber(*kelvin) + QStringLiteral(" K") : QString());
}

bool DiagramWindow::eventFilter(QObject* watched, QEvent* event) {
    // The view has its new size already; it fits the canvas to it next.
    if (watched == ui_->diagramView && event->type() == QEvent::Resize) UpdateStatus();
    return QMainWindow::eventFilter(watched, event);
}

void DiagramWindow::HandleDocumentChanged(ChangeSet changes) {
    // A hidden window draws when it is shown again.
    if (isVisible() && changes.ConcernsPicture()) ui_->diagramView->Redraw();
    UpdateStatus();
}

void DiagramWindow::HandleModelReplaced() {
    // The view must never keep a model the document has dropped.
    ui_->diagramView->SetModel(isVisible() ? document_.Model() : nullptr);
    UpdateStatus();
}

template <typename Command>
void DiagramWindow::Rotate(Command command) {
    if (document_.HasModel()) document_.Edit(command);
}

void DiagramWindow::keyPressEvent(QKeyEvent* event) {
    const bool fine = event->modifiers().testFlag(Qt::AltModifier);
    switch (event->key()) {
        case Qt::Key_Left: Rotate([fine](SystemModel& m) { m.RotateLeft(fine); }); break;
        case Qt::Key_Right: Rotate([fine](SystemModel& m) { m.RotateRight(fine); }); break;
        case Qt::Key_Up: Rotate([fine](SystemModel& m) { m.RotateUp(fine); }); break;
        case Qt::Key_Down: Rotate([fine](SystemModel& m) { m.RotateDown(fine); }); break;
        case Qt::Key_C:
            if (event->modifiers().testFlag(Qt::ControlModifier)) {
                emit OutputRequested(OutputCommand::CopyImage);
            }
            break;
        default: QMainWindow::keyPressEvent(event); return;
    }
    event->accept();
}

void DiagramWindow::wheelEvent(QWheelEvent* event) {
    const bool fine = event->modifiers().testFlag(Qt::AltModifier);
    int delta = event->angleDelta().y();
    // Some platforms turn a wheel held with Alt into a horizontal one.
    if (delta == 0 && fine) delta = event->angleDelta().x();
    if (delta == 0) return QMainWindow::wheelEvent(event);
    const bool positive = delta > 0;
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        Rotate([fine, positive](SystemModel& m) {
            positive ? m.RotateRight(fine) : m.RotateLeft(fine);
        });
    } else {
        Rotate(
            [fine, positive](SystemModel& m) { positive ? m.RotateUp(fine) : m.RotateDown(fine); });
    }
    event->accept();
}

void DiagramWindow::closeEvent(QCloseEvent* event) {
    // Closing is going back, which the main window asks about first.
    event->ignore();
    emit BackRequested();
}

}  // namespace molvex
