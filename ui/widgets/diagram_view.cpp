#include "ui/widgets/diagram_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/painter.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "render/image_export.h"
#include "render/qt_canvas.h"
#include "ui/document.h"
#include "ui/message_box.h"

namespace molvex {

DiagramView::DiagramView(QWidget* parent) : QWidget(parent) {
    // The image covers every pixel: nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DiagramView::SetModel(SystemModel* model) {
    model_ = model;
    drawn_ = false;
    dragging_ = false;
    FitCanvas();
    Redraw();
}

void DiagramView::FitCanvas() {
    // The model is the search's while it runs; the image keeps the last picture.
    if (document_ != nullptr && document_->IsComputing()) return;
    const int width = this->width() + 1, height = this->height() + 1;
    if (image_.width() != width || image_.height() != height) {
        image_ = MakeCanvasImage(width, height);
    }
    if (model_ == nullptr || style_ == Style::Preview) return;
    model_->SetCanvasWidth(width);
    model_->SetCanvasHeight(height);
}

ViewFrame DiagramView::Frame() const {
    if (style_ == Style::Preview) {
        // The left margin holds the Y axis's tick labels and its title
        // beside them, whole, at the preview's font size.
        constexpr MarginRect kPreviewMargins{85, 40, 50, 50};
        return {image_.width(), image_.height(), kPreviewMargins};
    }
    ViewFrame frame = FrameOf(model_->View());
    frame.CanvasWidth = image_.width();
    frame.CanvasHeight = image_.height();
    return frame;
}

void DiagramView::Redraw() {
    // A redraw asked for while the search runs (a resize, say) waits for it.
    if (model_ != nullptr && (document_ == nullptr || !document_->IsComputing())) {
        drawn_ = DrawModel() || drawn_;
        if (style_ == Style::Full) ReportOverflow();
    }
    update();
}

void DiagramView::ReportOverflow() {
    const std::optional<UserMessage> overflow = NonFiniteResult(*model_);
    const std::string text = overflow ? overflow->English() : std::string();
    if (text == reported_overflow_) return;
    reported_overflow_ = text;
    if (!overflow) return;
    // After the redraw, not inside it: the box runs an event loop of its own.
    QMetaObject::invokeMethod(
        this, [this, message = *overflow] { ShowUserMessage(window(), message); },
        Qt::QueuedConnection);
}

bool DiagramView::DrawModel() {
    if (style_ == Style::Preview && !model_->IsReady()) {
        image_.fill(Qt::white);
        return false;
    }
    if (document_ != nullptr && !document_->BringUpToDate()) return false;
    // The window may have been resized while the search ran.
    FitCanvas();
    QPainter painter(&image_);
    QtCanvas canvas(painter, text_measures_);
    constexpr double kPreviewFontScale = 0.7;
    const bool full = style_ == Style::Full;
    const ViewFrame frame = Frame();
    if (!PaintDiagramIn(*model_, frame, canvas, true, full ? 1.0 : kPreviewFontScale,
                        full && model_->Style().ShowCaption)) {
        return false;
    }
    drawn_view_ = FramedView(*model_, frame);
    return true;
}

void DiagramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image_);
}

void DiagramView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitCanvas();
    Redraw();
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    last_position_ = event->position().toPoint();
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
    // A drag before anything was drawn has no view to turn.
    if (!dragging_ || model_ == nullptr || !drawn_) return;
    const QPoint position = event->position().toPoint();
    const QPoint moved = position - last_position_;
    last_position_ = position;
    // Every view redraws when the document tells of the turn, this one included.
    if (document_ != nullptr)
        document_->Edit(
            [&](SystemModel& model) { model.DragBy(moved.x(), moved.y(), drawn_view_); });
}

void DiagramView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
    if (event->button() == Qt::RightButton) {
        emit ContextMenuRequested(event->globalPosition().toPoint());
    }
}

}  // namespace molvex
