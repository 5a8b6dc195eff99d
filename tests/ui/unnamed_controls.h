// Controls a screen reader would find without a name: what the window tests
// check every page, tab and dialog for.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

namespace molvex {

// The object names (and classes) of the visible controls under `widget` that
// a person operates and whose accessible name is empty. A header and a
// scroll bar are read as part of their list, a spin box's edit as part of the
// spin box.
inline QStringList UnnamedControls(QWidget* widget) {
    QStringList unnamed;
    for (QWidget* control : widget->findChildren<QWidget*>()) {
        const bool operated = qobject_cast<QAbstractButton*>(control) != nullptr ||
                              qobject_cast<QLineEdit*>(control) != nullptr ||
                              qobject_cast<QComboBox*>(control) != nullptr ||
                              qobject_cast<QAbstractSpinBox*>(control) != nullptr ||
                              qobject_cast<QPlainTextEdit*>(control) != nullptr ||
                              qobject_cast<QAbstractSlider*>(control) != nullptr ||
                              qobject_cast<QAbstractItemView*>(control) != nullptr;
        if (!operated || !control->isVisible() || qobject_cast<QHeaderView*>(control) != nullptr ||
            qobject_cast<QScrollBar*>(control) != nullptr ||
            qobject_cast<QAbstractSpinBox*>(control->parentWidget()) != nullptr ||
            qobject_cast<QAbstractItemView*>(control->parentWidget()) != nullptr ||
            qobject_cast<QComboBox*>(control->parentWidget()) != nullptr) {
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        if (accessible == nullptr || accessible->text(QAccessible::Name).isEmpty()) {
            unnamed << control->objectName() + QLatin1Char(' ') +
                           control->metaObject()->className();
        }
    }
    return unnamed;
}

}  // namespace molvex
