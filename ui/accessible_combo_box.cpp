#include "ui/accessible_combo_box.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace molvex {

namespace {

// The item shown is also the box's text, read only, so that a screen reader
// reads the label as the name and the item as what the box holds.
class AccessibleComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleComboBox(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return Combo()->currentText();
        const QString text = QAccessibleWidget::text(kind);
        // Without a name of its own, the box is still called by what it shows.
        if (kind == QAccessible::Name && text.isEmpty()) return Combo()->currentText();
        return text;
    }

    // The list that drops down is the one child, as with Qt's own interface.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == Combo()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) Combo()->showPopup();
    }

    // The text: the item shown, with neither selection nor cursor.
    QString text(int start, int end) const override {
        return Combo()->currentText().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Combo()->currentText().size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = *end = 0;
        return {};
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

// Editable combo boxes keep Qt's interface, which also offers their edit.
QAccessibleInterface* MakeAccessibleComboBox(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("QComboBox") || object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* combo = static_cast<QComboBox*>(object);
    return combo->isEditable() ? nullptr : new AccessibleComboBox(combo);
}

}  // namespace

void InstallAccessibleComboBoxes() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessibleComboBox);
        return true;
    }();
    (void)installed;
}

}  // namespace molvex
