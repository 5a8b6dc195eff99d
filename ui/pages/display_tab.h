// The "Display" tab of the controller page: rotation, the axis settings that
// reach the model only through Apply, and the display settings that apply at
// once. Every change is an edit of the document, which redraws the diagram
// window.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/magnitudes.h"
#include "core/system_model.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Ui {
class DisplayTab;
}

namespace molvex {

class Document;

class DisplayTab : public QWidget {
    Q_OBJECT
public:
    explicit DisplayTab(Document& document, QWidget* parent = nullptr);
    ~DisplayTab() override;

    // Fills the tab from the model and enables the controls the current
    // set-up can use; run each time the controller page is entered.
    void Enter();
    // The display axes were chosen anew: the next entry starts with
    // automatic zoom.
    void StartWithAutoZoom();
    bool UsesAutoZoom() const { return auto_zoom_; }

    // Fills `list` with the axis types an axis of type `current` may change
    // to under `mode`, each item carrying its type code.
    static void FillTypeList(QComboBox& list, AxisType current, TemperatureAxisMode mode);

public slots:
    // The commands the diagram window's keys and menu share with the
    // buttons; `fine` turns by 1 degree instead of 5.
    void RotateLeft(bool fine);
    void RotateRight(bool fine);
    void RotateUp(bool fine);
    void RotateDown(bool fine);
    // 0 the X-Y plane, 1 X-Z, 2 Y-Z.
    void ShowViewPlane(int plane);
    void ShowDefaultAngles();

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateTypeLists();
    // The controls of one of the X, Y and Z rows (the projection row has
    // only a label and a type).
    struct AxisRow {
        QLineEdit* Label = nullptr;
        QComboBox* Type = nullptr;
        QLineEdit* Lower = nullptr;
        QLineEdit* Upper = nullptr;
        QLineEdit* Zoom = nullptr;
        QCheckBox* ShowInverse = nullptr;
    };

    SystemModel& Model();
    void FillTypeLists();
    void EnableControls();
    void ShowAxisSettings();
    void ShowDisplaySettings();
    void SetAutoZoom(bool on);
    // The axis settings as the rows give them, checked.
    struct AxisSettings {
        std::array<bool, kDisplaySlots> Used{};
        std::array<AxisType, kDisplaySlots> Types{};
        std::array<std::string, kDisplaySlots> Labels;
        // Of X, Y and Z: the limits (as values, not reciprocals), whether the
        // row shows inverse numbers, and the zoom typed when it is not automatic.
        std::array<double, 3> Lower{}, Upper{}, Zoom{};
        std::array<bool, 3> Inverse{};
    };
    void ProposeLabel(int slot);
    void ApplyAxisSettings();
    // The rows' settings, or nothing (after telling the user) when one of
    // them cannot be applied.
    std::optional<AxisSettings> ReadAxisSettings();
    bool ReadLimits(int slot, AxisSettings& settings);
    bool ReadZoom(int slot, AxisSettings& settings);
    // False when the model refused an axis; the others are stored.
    Refusal StoreAxisSettings(SystemModel& model, const AxisSettings& settings) const;
    void ToggleInverse(int slot, bool checked);
    // Whether the number in `edit` is within the bound of `quantity`; tells
    // the user when it is not. Text that is not a number passes.
    bool IsWithinBoundOrTell(const QLineEdit& edit, Quantity quantity);
    enum class LimitEnd { Lower, Upper };
    // Puts the model's limit back into the row's edit, as a reciprocal
    // where the row shows (or showed) inverse numbers.
    void ShowLimit(int slot, LimitEnd end);
    void ShowLimit(int slot, LimitEnd end, bool inverse);
    void ApplyDisplaySettings();
    void ApplyCaption();
    void CancelCaption();
    // Whether Alt is held down at the moment of a button's click.
    static bool IsFineStep();

    std::unique_ptr<Ui::DisplayTab> ui_;
    Document& document_;
    std::array<AxisRow, 4> rows_;
    bool auto_zoom_ = true;
    // Set while the tab shows the model, so that the spin boxes do not write back.
    bool filling_ = false;
};

}  // namespace molvex
