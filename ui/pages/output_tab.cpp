/*
 * Builds the Output tab's form and turns each of its five buttons into an OutputRequested signal
 * carrying that button's command; the tab carries out none of the commands itself.
 */
#include "ui/pages/output_tab.h"

#include <QEvent>
#include <QPushButton>

#include "forms/ui_output_tab.h"

namespace molvex {

OutputTab::OutputTab(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::OutputTab>()) {
    ui_->setupUi(this);
    const std::pair<QPushButton*, OutputCommand> commands[] = {
        {ui_->copyImageButton, OutputCommand::CopyImage},
        {ui_->saveImageButton, OutputCommand::SaveImage},
        {ui_->printImageButton, OutputCommand::PrintImage},
        {ui_->pointListButton, OutputCommand::ShowPointList},
        {ui_->conditionsButton, OutputCommand::ShowConditions},
    };
    for (const auto& [button, command] : commands) {
        // The init-capture copies the structured binding, which a C++17 lambda cannot capture by
        // name, so each button's lambda keeps its own command.
        connect(button, &QPushButton::clicked, this,
                [this, command = command] { emit OutputRequested(command); });
    }
}

OutputTab::~OutputTab() = default;

void OutputTab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) ui_->retranslateUi(this);
    QWidget::changeEvent(event);
}

}  // namespace molvex
