// Finding a tab's controls by their object names, as the window tests do.
#pragma once

#include <QObject>
#include <QString>
#include <QTableWidget>
#include <QtGlobal>

namespace molvex {

// The child of `parent` named `name`; a test without it stops at once.
template <class T>
T* ChildControl(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) qFatal("no control %s", name);
    return child;
}

// The text of a table's cell; an empty cell has none.
inline QString CellText(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item == nullptr ? QString() : item->text();
}

}  // namespace molvex
