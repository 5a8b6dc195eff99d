// The diagram window: the diagram of the document's model, drawn by a
// DiagramView above a status bar that gives the canvas size and the view
// angles. The arrow keys, the mouse wheel and a drag turn the view; each turn
// changes the model and tells the document, so that every view redraws once.
// The window draws on the document's Changed signal and on nothing else.
// Its other commands (the preset views, going back, the output) belong to the
// main window: the window only asks for them through its signals.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "core/change_set.h"
#include "ui/output_command.h"

namespace Ui {
class DiagramWindow;
}

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;

namespace molvex {

class Document;
class DiagramView;

// The preset views of the context menu, named by the two axes they show.
enum class ViewPlane { XY = 0, XZ = 1, YZ = 2 };

class DiagramWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit DiagramWindow(Document& document, QWidget* parent = nullptr);
    ~DiagramWindow() override;

    // Shows the window with the document's model (when the controller page
    // opens): a drag in progress is forgotten and the diagram drawn once.
    // Hiding is plain hide().
    void ShowForModel();

    DiagramView* View() const;
    // The context menu, as last opened.
    QMenu* ContextMenu() const { return context_menu_; }

signals:
    // A preset view from the context menu.
    void ViewPlaneRequested(molvex::ViewPlane plane);
    // The user closed the window: the main window asks whether to go back
    // and hides the window on Yes. The window itself stays open.
    void BackRequested();
    // An output command from the context menu, or Ctrl+C (copy the image).
    void OutputRequested(molvex::OutputCommand command);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildContextMenu();
    void OpenContextMenu(const QPoint& global_position);
    void SetViewCaptions();
    void Retranslate();
    void UpdateStatus();
    void UpdateStatus(QSize canvas_size);
    void LayOutStatus();
    void FixStatusPartWidths();
    QString SizeText(QSize canvas) const;
    QString AnglesText(int azimuth, int elevation) const;
    QSize CanvasSize() const;

    void HandleDocumentChanged(ChangeSet changes);
    void HandleModelReplaced();
    // Runs a rotation command on the model and tells the document when the
    // view turned.
    template <typename Command>
    void Rotate(Command command);

    std::unique_ptr<Ui::DiagramWindow> ui_;
    Document& document_;
    QMenu* context_menu_ = nullptr;
    QAction* show_xy_action_ = nullptr;
    QAction* show_xz_action_ = nullptr;
    QAction* show_yz_action_ = nullptr;
    QLabel* canvas_size_label_ = nullptr;
    QLabel* angles_label_ = nullptr;
    QLabel* temperature_label_ = nullptr;  // empty while T is a display axis
    QLabel* hint_label_ = nullptr;
    // The status bar's lines, and the line each part is on (size, angles,
    // temperature, hint).
    static constexpr std::size_t kStatusParts = 4;
    std::array<QHBoxLayout*, kStatusParts> status_lines_{};
    std::array<int, kStatusParts> status_line_of_{-1, -1, -1, -1};
};

}  // namespace molvex
