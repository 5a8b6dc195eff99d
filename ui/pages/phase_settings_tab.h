// The "Phase settings" tab of the controller page: the list of the diagram's
// phases and reference lines with their energies, activity and drawing
// attributes, and the editors that change them for every selected row at
// once. The editors show what the selected rows have in common (an empty
// edit, a grayed box, no style chosen or a hidden trackbar thumb where they
// differ); showing never writes to the phases. Every change is an edit of
// the document, which redraws the diagram window. The list follows the
// temperature, on which dG depends, when the tab is next shown.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/magnitudes.h"
#include "core/system_model.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class PhaseSettingsTab;
}

namespace molvex {

class Document;

class PhaseSettingsTab : public QWidget {
    Q_OBJECT
public:
    explicit PhaseSettingsTab(Document& document, QWidget* parent = nullptr);
    ~PhaseSettingsTab() override;

    // Fills the list from the model and shows the (empty) selection with the
    // trackbar set up anew; run each time the controller page is entered.
    void Enter();
    // Run when the tab is shown: fills the list again if it is stale.
    void ShowIfStale();

protected:
    void changeEvent(QEvent* event) override;

private:
    // An editor of a phase's energy or activity with its Apply.
    struct EnergyEditor {
        QLineEdit* Edit = nullptr;
        QPushButton* Apply = nullptr;
        // Asked before the change (a second quantity moves with it); null asks nothing.
        const char* Question = nullptr;
        // The bound of the typed number, in the unit the edit shows, checked
        // before the question: no one is asked about a number the phases
        // would refuse.
        Quantity Bound = Quantity::Energy;
        // The phase's refusal (of the number, named as typed in `shown`, or
        // of a value it derives from it) leaves the phase unchanged.
        std::function<Refusal(Phase&, double, std::string_view shown)> Change;
        // The list's column of the quantity.
        int Column = 0;
        // Whether that cell shows the text as typed; the others follow the phase.
        bool ShowsTyped = false;
        bool ResetTrackbar = false;
    };

    SystemModel& Model();
    void SetUpList();
    void SetUpEnergyEditors();
    void SetUpAttributes();
    void SetUpTrackbar();
    void Retranslate();
    void FitColumnsToHeaders();
    void FillList();
    void FillRow(int row);
    void MarkLineRow(int row);
    void SetCell(int row, int column, const QString& text);
    std::vector<int> SelectedRows() const;
    void ShowSelection(bool reset_trackbar);
    // The edit shows the selected phases' common value of its quantity.
    void ShowEnergy(const EnergyEditor& editor);
    void Refuse(const EnergyEditor& editor, const UserMessage& refusal);
    void ShowCheck(QCheckBox& box, const std::optional<bool>& common);
    void ShowColor(PackedColor color);

    void ApplyName();
    void ApplyEnergy(const EnergyEditor& editor);
    void ChangeColor();
    void ApplyStyle(int item);
    void ApplyFlag(QCheckBox& box, void (Phase::*set)(bool));
    void ApplyTrackbarValue(double value);
    void StoreEnd(Refusal (Phase::*set_end)(double), double end);
    // Runs `change` on every selected phase, as one edit.
    void EditSelected(const std::function<void(Phase&)>& change);

    std::unique_ptr<Ui::PhaseSettingsTab> ui_;
    Document& document_;
    std::vector<EnergyEditor> energy_editors_;
    // The colour the colour box shows: the selected phases' common colour or white.
    PackedColor shown_color_ = 0;
    bool stale_ = false;
    // Set while the list is filled, so that its selection signals wait.
    bool filling_ = false;
};

}  // namespace molvex
