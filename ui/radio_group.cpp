/*
 * Shows a column of radio buttons in a group box, whose ids in an exclusive QButtonGroup are their
 * positions in the item list. ItemChosen is emitted whenever a button becomes checked. SetItems
 * reuses the buttons by id, adds any that are missing and deletes any surplus. SetCurrentIndex
 * blocks the group's signals, so it never emits ItemChosen.
 */
#include "ui/radio_group.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace molvex {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
    // The layout belongs to the box, so SetItems can reach it through layout().
    new QVBoxLayout(this);
    // The state change, not the click: a screen reader's "Toggle" checks a
    // button without clicking it.
    connect(&buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) emit ItemChosen(id);
    });
}

void RadioGroup::SetItems(const QStringList& items) {
    for (int i = 0; i < items.size(); ++i) {
        // A reused button keeps its checked state, so only its text changes.
        QAbstractButton* button = buttons_.button(i);
        if (button == nullptr) {
            button = new QRadioButton(this);
            buttons_.addButton(button, i);
            layout()->addWidget(button);
        }
        button->setText(items[i]);
    }
    for (QAbstractButton* button : buttons_.buttons()) {
        // Shrinking from four items to two deletes the buttons with ids 2 and 3.
        if (buttons_.id(button) >= items.size()) delete button;
    }
}

QStringList RadioGroup::Items() const {
    QStringList items;
    for (const QAbstractButton* button : buttons_.buttons()) items << button->text();
    return items;
}

void RadioGroup::SetCurrentIndex(int index) {
    const QSignalBlocker quiet(buttons_);
    // An index of -1, or one past the last button, finds no button and falls through to
    // unchecking.
    if (QAbstractButton* button = buttons_.button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = buttons_.checkedButton()) {
        // An exclusive group never unchecks its last checked button.
        buttons_.setExclusive(false);
        checked->setChecked(false);
        // Exclusivity comes back at once, so later clicks still leave exactly one item chosen.
        buttons_.setExclusive(true);
    }
}

}  // namespace molvex
