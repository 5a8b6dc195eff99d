// Lists the axes that a change of the temperature-axis mode converted to
// another type, whose labels may now name the wrong quantity, and lets the
// user type a new label for each. OK relabels the axes; Cancel keeps the
// labels (the types have changed either way).
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class AxisTypeConversionDialog;
}

namespace molvex {

class SystemModel;

class AxisTypeConversionDialog : public QDialog {
    Q_OBJECT
public:
    // One row per axis of `model`'s last conversion, in its order.
    explicit AxisTypeConversionDialog(SystemModel& model, QWidget* parent = nullptr);
    ~AxisTypeConversionDialog() override;

    void accept() override;

private:
    void FillRows();
    void SizeColumns();

    std::unique_ptr<Ui::AxisTypeConversionDialog> ui_;
    SystemModel& model_;
};

}  // namespace molvex
