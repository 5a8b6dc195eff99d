// Lists the axes that a change of the temperature-axis mode converted to
// another type, each with the label of its new quantity that the conversion
// gave it ("log a(Fe)" for an energy axis of Fe), and lets the user type
// another. OK takes the typed labels; Cancel keeps the proposed ones (the
// types have changed either way).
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
