// The "Parameters / Cutting diagram" tab of the controller page: the values,
// labels and types of the quantities held fixed while the diagram is drawn
// (the parameter axes, and the temperature when it is no axis), and the
// user's cut planes with their constant terms. Every change is an edit of
// the document, which redraws the diagram window; renaming a parameter or
// moving a trackbar's end changes nothing drawn. The cut editor and list
// follow the display axes' labels and units when the tab is next shown.
#pragma once

#include <QWidget>
#include <memory>
#include <string_view>

#include "core/system_model.h"

class QTreeWidgetItem;

namespace Ui {
class ParametersTab;
}

namespace molvex {

class Document;

class ParametersTab : public QWidget {
    Q_OBJECT
public:
    explicit ParametersTab(Document& document, QWidget* parent = nullptr);
    ~ParametersTab() override;

    // Fills the parameter list and the cut editor and list from the model;
    // run each time the controller page is entered.
    void Enter();
    // Run when the tab is shown: refreshes the cut editor and list after a
    // change of the display axes, keeping the selected cut plane.
    void RefreshCutsIfStale();

protected:
    void changeEvent(QEvent* event) override;

private:
    SystemModel& Model();

    // ------------------------------------------------------------ parameters
    bool HasTemperatureRow();
    QTreeWidgetItem* SelectedParameterRow();
    bool IsTemperatureRowSelected();
    // The axis of the selected row; null for the temperature row or none.
    Axis* SelectedParameter();
    void FillParameterList();
    void ShowParameter();
    void ShowNoParameter();
    void ShowParameterAxis(const Axis& axis);
    void ShowTemperature();
    void EnableParameterEditors(bool label_and_type, bool value);
    void ShowInSelectedRow(const QString& label, double value);
    void ShowInSelectedRow(const Axis& axis);
    void ApplyParameterLabel();
    void ApplyParameterType();
    void ApplyParameterValue();
    // Sets the temperature when the model accepts it; false after the warning.
    // Shows the model's refusal; `shown` is the temperature as typed.
    bool ApplyTemperature(double kelvin, std::string_view shown = {});
    // A move of the parameter trackbar by the user.
    void MoveParameter(double value);
    // Stores the parameter trackbar's range where the selected row keeps it.
    void SetParameterEnd(double lower, double upper);
    void RetranslateTrackbars();
    void RetranslateTemperatureTexts();

    // ------------------------------------------------------------ cut planes
    void ResetCutEditor();
    void FillCutList();
    void ShowCutPlane();
    // The selected line of the cut list, or -1.
    int SelectedCutRow();
    // The selected user cut plane; null when no line is selected.
    AuxiliaryPlane* SelectedCutPlane();
    void UpdateAddButton();
    void AddCutPlane();
    void DeleteCutPlane();
    void ApplyConstTerm();
    void MoveConstTerm(double value);
    // Sets the constant of the plane, widens its trackbar range to take it
    // and rewrites its line; false, and nothing changes, when the plane
    // refuses the constant.
    bool SetConstTerm(AuxiliaryPlane& plane, double value, std::string_view shown = {});
    void SetConstTermEnd(Refusal (AuxiliaryPlane::*set_end)(double), double end);

    std::unique_ptr<Ui::ParametersTab> ui_;
    Document& document_;
    bool cuts_stale_ = false;
    // Set while the tab shows the model, so that the lists' selection
    // changes do not count as the user's.
    bool filling_ = false;
};

}  // namespace molvex
