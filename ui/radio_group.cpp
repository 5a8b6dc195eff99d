#include "ui/radio_group.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace molvex {

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {
    new QVBoxLayout(this);
}

void TRadioGroup::SetItems(const QStringList& items) {
    for (int i = 0; i < items.size(); ++i) {
        QAbstractButton* button = Buttons.button(i);
        if (button == nullptr) {
            button = new QRadioButton(this);
            Buttons.addButton(button, i);
            layout()->addWidget(button);
        }
        button->setText(items[i]);
    }
    for (QAbstractButton* button : Buttons.buttons()) {
        if (Buttons.id(button) >= items.size()) delete button;
    }
}

QStringList TRadioGroup::Items() const {
    QStringList items;
    for (const QAbstractButton* button : Buttons.buttons()) items << button->text();
    return items;
}

void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = Buttons.button(index)) button->setChecked(true);
}

}  // namespace molvex
