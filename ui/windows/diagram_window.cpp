#include "ui/windows/diagram_window.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>

#include "core/drawing_conditions.h"
#include "core/system_model.h"
#include "forms/ui_diagram_window.h"
#include "render/qt_text.h"
#include "ui/document.h"
#include "ui/number_entry.h"
#include "ui/widgets/diagram_view.h"

namespace molvex {

namespace {

// What the status bar keeps beside its parts: its margins and the size grip.
constexpr int kStatusBarAllowance = 32;
// A status part's room beyond its text.
constexpr int kStatusPartMargin = 8;

}  // namespace

DiagramWindow::DiagramWindow(Document& document, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::DiagramWindow>()), document_(document) {
    ui_->setupUi(this);

    canvas_size_label_ = new QLabel(this);
    canvas_size_label_->setObjectName(QStringLiteral("canvasSizeLabel"));
    angles_label_ = new QLabel(this);
    angles_label_->setObjectName(QStringLiteral("viewAnglesLabel"));
    temperature_label_ = new QLabel(this);
    temperature_label_->setObjectName(QStringLiteral("temperatureLabel"));
    // Room after the temperature, as the size and angle parts keep theirs:
    // the status bar's style puts no gap between parts.
    temperature_label_->setContentsMargins(0, 0, kStatusPartMargin, 0);
    hint_label_ = new QLabel(this);
    hint_label_->setObjectName(QStringLiteral("rotationHintLabel"));
    // The parts on as many lines as the window's width needs (LayOutStatus).
    auto* parts = new QWidget(this);
    auto* lines = new QVBoxLayout(parts);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    for (QHBoxLayout*& line : status_lines_) {
        line = new QHBoxLayout;
        line->addStretch(1);
        lines->addLayout(line);
    }
    ui_->statusBar->addWidget(parts, 1);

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
    FixStatusPartWidths();
    UpdateStatus();
}

void DiagramWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QMainWindow::changeEvent(event);
}

QSize DiagramWindow::CanvasSize() const { return ui_->diagramView->size() + QSize(1, 1); }

void DiagramWindow::UpdateStatus() {
    canvas_size_label_->setText(SizeText(CanvasSize()));
    const SystemModel* model = document_.Model();
    if (model == nullptr) {
        angles_label_->clear();
        temperature_label_->clear();
        LayOutStatus();
        return;
    }
    angles_label_->setText(AnglesText(model->View().Azimuth, model->View().Elevation));
    // A diagram whose temperature is no display axis is drawn at one
    // temperature, which nothing else in the window shows.
    const std::optional<double> kelvin = FixedTemperature(*model);
    temperature_label_->setText(
        kelvin ? QStringLiteral("T = ") + ShowNumber(*kelvin) + QStringLiteral(" K") : QString());
    LayOutStatus();
}

// Each part after the ones before it on their line while the window has
// room for it there, else at the start of the next line, so that no part is
// cut off: at the width a 1366-pixel screen leaves beside the main window the
// hint takes a line of its own.
void DiagramWindow::LayOutStatus() {
    const std::array<QLabel*, kStatusParts> parts{canvas_size_label_, angles_label_,
                                                  temperature_label_, hint_label_};
    std::array<int, kStatusParts> line_of{};
    int line = 0;
    int used = kStatusBarAllowance;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int part_width = std::max(parts[i]->minimumWidth(), parts[i]->sizeHint().width()) +
                               status_lines_[0]->spacing();
        if (used + part_width > width() && used > kStatusBarAllowance) {
            ++line;
            used = kStatusBarAllowance;
        }
        line_of[i] = line;
        used += part_width;
    }
    if (line_of == status_line_of_) return;
    status_line_of_ = line_of;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (QHBoxLayout* each : status_lines_) each->removeWidget(parts[i]);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        QHBoxLayout& target = *status_lines_[line_of[i]];
        target.insertWidget(target.count() - 1, parts[i]);  // before the line's stretch
    }
}

// The size and angle parts keep the width of their longest text, so that the
// parts after them stay where they are while the numbers change.
void DiagramWindow::FixStatusPartWidths() {
    auto keep_room_for = [](QLabel& part, const QString& longest) {
        part.setMinimumWidth(part.fontMetrics().horizontalAdvance(longest) + kStatusPartMargin);
    };
    keep_room_for(*canvas_size_label_, SizeText(QSize(9999, 9999)));
    keep_room_for(*angles_label_, AnglesText(-180, -90));
}

QString DiagramWindow::SizeText(QSize canvas) const {
    return tr("Width") + QStringLiteral(": ") + QString::number(canvas.width()) +
           QStringLiteral(", ") + tr("Height") + QStringLiteral(": ") +
           QString::number(canvas.height());
}

QString DiagramWindow::AnglesText(int azimuth, int elevation) const {
    return tr("Azimuth") + QStringLiteral(": ") + QString::number(azimuth) + QStringLiteral(", ") +
           tr("Elevation") + QStringLiteral(": ") + QString::number(elevation);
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
