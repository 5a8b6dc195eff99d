// A titled group of radio buttons in one column with one chosen item. The
// items are set from the program's texts (not from the form), so that they can
// be set again when the language changes.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace molvex {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    // One radio button per text; the chosen item stays chosen.
    void SetItems(const QStringList& items);
    QStringList Items() const;
    // The chosen item, or -1.
    int CurrentIndex() const { return buttons_.checkedId(); }
    // -1 chooses no item.
    void SetCurrentIndex(int index);

signals:
    // The user picked an item, by a click, a key or an assistive technology's
    // action (choosing one by SetCurrentIndex does not say so).
    void ItemChosen(int index);

private:
    QButtonGroup buttons_;
};

}  // namespace molvex
