// The "Output" tab of the controller page: the image commands (copy, save,
// print) and the other information (the equilibrium point list, the drawing
// conditions). The tab only asks for them; the main window carries them out,
// as it does for the diagram window's menu.
#pragma once

#include <QWidget>
#include <memory>

#include "ui/output_command.h"

namespace Ui {
class OutputTab;
}

namespace molvex {

class OutputTab : public QWidget {
    Q_OBJECT
public:
    explicit OutputTab(QWidget* parent = nullptr);
    ~OutputTab() override;

signals:
    void OutputRequested(molvex::OutputCommand command);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::OutputTab> ui_;
};

}  // namespace molvex
