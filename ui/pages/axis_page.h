// The axis page: turns a model fresh from the reader into a diagram set-up in
// four steps, each passed to the model at once and cascading down the steps
// below it: the temperature axis, the display axes, the parameters held at a
// value and the phases that take part. A small preview follows every change
// and turns with the mouse.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

namespace Ui {
class AxisPage;
}

class QListWidget;
class QListWidgetItem;
class QWheelEvent;

namespace molvex {

class Document;
class DiagramView;

class AxisPage : public QWidget {
    Q_OBJECT
public:
    explicit AxisPage(Document& document, QWidget* parent = nullptr);
    ~AxisPage() override;

    // Fills the page from the document's model: the temperature-axis choice
    // from the model's mode (offered only for temperature-dependent data),
    // then every list below it. Call it each time the page is shown, after a
    // fresh read and on the way back from the controller; earlier axis choices
    // that the model keeps reappear.
    void Enter();
    // Leaves the page: the preview stops following the model, so that the
    // other views own the canvas size.
    void Leave();
    // The check of the page's Next: false (after telling the user) when the
    // choices cannot make a diagram; otherwise the checked phases go to the
    // model, which is then complete.
    bool ApplyPhaseSelection();

    DiagramView* Preview() const;

signals:
    // The display axes were chosen anew (the display tab starts with
    // automatic zoom after this).
    void DisplayAxesChosen();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectSignals();
    void SetTemperatureChoiceItems();
    void Retranslate();

    // The cascade, top to bottom.
    void ApplyTemperatureAxis();
    // The display axes' lists, at the defaults or, with `keep_choices`, at
    // the model's earlier choices.
    void FillAxisLists(bool keep_choices);
    void ApplyDisplayAxes();
    void ApplyParameters();

    // The axis indexes of the four lists' choices (X, Y, Z, W).
    std::array<int, 4> ChosenAxes() const;
    // What a list shows instead of its candidates when the choices above it
    // cannot be applied: a single row without meaning for the model.
    enum class ListMessage { None, AxisSelectedTwice, TemperatureAxisUnused };
    static QString MessageText(ListMessage message);
    static void ShowListMessage(QListWidget* list, ListMessage message);
    static void AddCheckRow(QListWidget* list, const QString& text, bool checked);
    static std::vector<bool> CheckMarks(const QListWidget* list);
    static void CheckEveryRow(QListWidget* list, bool checked);
    bool RotateByWheel(const QWheelEvent& event);

    std::unique_ptr<Ui::AxisPage> ui_;
    Document& document_;
    // Set while the program fills the lists, whose changes then mean nothing.
    bool filling_ = false;
    ListMessage parameter_message_ = ListMessage::None;
    ListMessage phase_message_ = ListMessage::None;
};

}  // namespace molvex
