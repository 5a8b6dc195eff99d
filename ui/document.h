// The one owner of the system model while the user works on a diagram: from
// Next on the data page until Back returns there. Every page, tab and window
// reads the model here and changes it through the model's own API, then calls
// NotifyChanged; the views that show the diagram repaint on Changed and on
// nothing else, so covering a window never runs the painter.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "core/notifier.h"
#include "core/system_model.h"

class QWidget;

namespace molvex {

class Document : public QObject {
    Q_OBJECT
public:
    // Messages raised inside a computation are shown in boxes over `window`.
    explicit Document(QWidget* window, QObject* parent = nullptr);
    ~Document() override;

    SystemModel* Model() { return model_.get(); }
    const SystemModel* Model() const { return model_.get(); }
    bool HasModel() const { return model_ != nullptr; }

    // Takes a model fresh from the reader; null drops the current one.
    void SetModel(std::unique_ptr<SystemModel> model);
    // Tells every view that the model has changed.
    void NotifyChanged();

signals:
    // The model (or its absence) was replaced.
    void ModelReplaced();
    // The model changed: redraw.
    void Changed();

private:
    class BoxNotifier : public Notifier {
    public:
        explicit BoxNotifier(QWidget* window) : window_(window) {}
        void Notify(const UserMessage& message) override;

    private:
        QPointer<QWidget> window_;
    };

    BoxNotifier notifier_;
    std::unique_ptr<SystemModel> model_;
};

}  // namespace molvex
