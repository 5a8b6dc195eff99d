// The one owner of the system model while the user works on a diagram: from
// Next on the data page until Back returns there. Every page, tab and window
// reads the model here and changes it only inside Edit, which then tells every
// view once what the change touched (the model records it as its setters
// run); the views that show the diagram repaint on Changed and on nothing
// else, so covering a window never runs the painter.
#pragma once

#include <QObject>
#include <QPointer>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "core/computation_control.h"
#include "core/notifier.h"
#include "core/system_model.h"

class QEventLoop;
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
    // Runs `change` on the model and returns what it returns; then, unless
    // it touched nothing, emits Changed with what it touched. An edit made
    // inside another is told with the outer one, once. The model is only
    // changed here while the document holds it: user input waits while a
    // search runs, so no edit meets a running search.
    template <typename ChangeFunction>
    decltype(auto) Edit(ChangeFunction&& change) {
        const EditScope scope(*this);
        return change(*model_);
    }

    // Brings the model's stale stages up to date before anything is drawn,
    // listed or written. A search that is not done within a moment goes on
    // off the window's thread, behind a progress box whose Cancel stops it;
    // meanwhile the windows repaint their last pictures. Messages the search
    // raises are shown when it is over. False when nothing may be drawn: a
    // stage was refused, the user stopped the search (the last result stays),
    // or a search is running already.
    bool BringUpToDate();
    bool IsComputing() const { return computing_; }

signals:
    // The model (or its absence) was replaced.
    void ModelReplaced();
    // An edit changed the model: `changes` says what it touched.
    void Changed(molvex::ChangeSet changes);

private:
    class BoxNotifier : public Notifier {
    public:
        explicit BoxNotifier(QWidget* window) : window_(window) {}
        void Notify(const UserMessage& message) override;
        QWidget* Window() const { return window_; }

    private:
        QPointer<QWidget> window_;
    };

    // Keeps what a search running on another thread raises, for the window's
    // thread to show afterwards.
    class HeldNotifier : public Notifier {
    public:
        void Notify(const UserMessage& message) override;
        std::vector<UserMessage> TakeMessages();

    private:
        std::mutex mutex_;
        std::vector<UserMessage> messages_;
    };

    // Opens an edit; the outermost one announces what its edits touched.
    class EditScope {
    public:
        explicit EditScope(Document& document);
        ~EditScope();
        EditScope(const EditScope&) = delete;
        EditScope& operator=(const EditScope&) = delete;

    private:
        Document& document_;
    };

    bool ComputeOffThread();
    // Runs `loop` (which the search quits when it is done) until the search
    // is over, showing a progress box when it takes long.
    void WaitShowingProgress(const std::future<bool>& search, ComputationControl& control,
                             QEventLoop& loop);

    BoxNotifier notifier_;
    std::unique_ptr<SystemModel> model_;
    bool computing_ = false;
    int edit_depth_ = 0;
};

}  // namespace molvex
