// The diagram in a widget: the painter draws the model into an image one
// pixel larger than the widget (its background stops one pixel short of the
// canvas), and painting the widget only copies that image. The image's size
// and the margins are the view's own frame: the preview's never reach the
// model, and the full view keeps the model's canvas size as its own, which is
// what the diagram's copy, save and print take. The image is drawn
// again by Redraw, after a change, and by a resize; covering and uncovering
// the widget never runs the painter. A left-button drag turns the view by the
// drag rule of the view transform, as an edit of the document (every view
// redraws once); a right click asks for the context menu.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <string>

#include "core/painter.h"
#include "core/system_model.h"
#include "render/qt_canvas.h"

namespace molvex {

class Document;

class DiagramView : public QWidget {
    Q_OBJECT
public:
    explicit DiagramView(QWidget* parent = nullptr);

    // How the image is drawn: the whole diagram, or the axis page's small
    // preview (smaller text, no caption, narrow margins, and blank while the
    // model's set-up is incomplete).
    enum class Style { Full, Preview };
    void SetStyle(Style style) { style_ = style; }

    // The model to draw; null draws nothing and keeps the image as it is.
    void SetModel(SystemModel* model);
    // The document that brings the model up to date before each drawing; while
    // it computes, or after the user stopped it, the image stays as it was.
    void SetDocument(Document* document) { document_ = document; }
    // Draws the model into the image and shows it.
    void Redraw();
    // The image as last drawn (canvas size: the widget's size plus one).
    const QImage& Image() const { return image_; }
    // Whether the image holds a diagram.
    bool HasDiagram() const { return drawn_; }
    // The view the image was last drawn in: a drag is measured against its
    // plot area.
    const ViewState& DrawnView() const { return drawn_view_; }

signals:
    // A right click at `global_position`.
    void ContextMenuRequested(const QPoint& global_position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ReportOverflow();
    void FitCanvas();

    bool DrawModel();
    ViewFrame Frame() const;

    SystemModel* model_ = nullptr;
    Document* document_ = nullptr;
    Style style_ = Style::Full;
    QImage image_;
    ViewState drawn_view_;
    // The labels measure the same from paint to paint.
    QtTextMeasures text_measures_;
    bool drawn_ = false;
    // The overflow last told to the user, so that a rotation or a resize of
    // the same diagram does not tell it again.
    std::string reported_overflow_;
    bool dragging_ = false;
    QPoint last_position_;
};

}  // namespace molvex
