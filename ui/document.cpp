#include "ui/document.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "core/stage_pipeline.h"
#include "ui/message_box.h"

namespace molvex {

namespace {

// A search done within this time runs as if on the window's thread: a
// rotation or a slider step never sees the machinery below.
constexpr auto kQuickSearch = std::chrono::milliseconds(50);
// Until this much time has gone by the window takes no input but repaints;
// after it the progress box appears.
constexpr int kProgressDelayMs = 500;
constexpr int kPollMs = 20;
// Whole percents: each new value is announced to assistive technology, so
// finer steps would flood it.
constexpr int kProgressSteps = 100;

bool IsDone(const std::future<bool>& search) {
    return search.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The stages that may take long: the equilibrium search and what follows it.
bool NeedsSearch(const SystemModel& model) {
    return model.Stages().EnergiesChanged || model.Stages().RetryPass;
}

}  // namespace

Document::Document(QWidget* window, QObject* parent) : QObject(parent), notifier_(window) {}

Document::~Document() = default;

void Document::SetModel(std::unique_ptr<SystemModel> model) {
    model_ = std::move(model);
    if (model_) model_->SetNotifier(&notifier_);
    emit ModelReplaced();
}

Document::EditScope::EditScope(Document& document) : document_(document) {
    // What was touched outside an edit (a view fitting its canvas, the
    // stages of a pass) is nobody's news.
    if (document_.edit_depth_++ == 0) document_.model_->TakeChanges();
}

Document::EditScope::~EditScope() {
    if (--document_.edit_depth_ != 0 || !document_.model_) return;
    const ChangeSet changes = document_.model_->TakeChanges();
    if (!changes.Empty()) emit document_.Changed(changes);
}

bool Document::BringUpToDate() {
    if (!model_ || computing_) return false;
    if (!NeedsSearch(*model_)) return UpdateModelStages(*model_);
    return ComputeOffThread();
}

bool Document::ComputeOffThread() {
    computing_ = true;
    ComputationControl control;
    HeldNotifier held;
    SystemModel& model = *model_;
    model.SetNotifier(&held);
    model.SetControl(&control);
    // The search ends the wait the moment it is done, rather than at the
    // next tick of the poll: a step of a large diagram would otherwise wait
    // up to a tick for nothing. A wake-up that comes after the wait is over
    // goes with the loop.
    QEventLoop wait;
    std::future<bool> search = std::async(std::launch::async, [&model, &wait] {
        const bool updated = UpdateModelStages(model);
        QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
        return updated;
    });
    if (search.wait_for(kQuickSearch) != std::future_status::ready) {
        WaitShowingProgress(search, control, wait);
    }
    const bool updated = search.get();
    model.SetControl(nullptr);
    model.SetNotifier(&notifier_);
    computing_ = false;
    for (const UserMessage& message : held.TakeMessages()) notifier_.Notify(message);
    return updated && !control.CancelRequested();
}

void Document::WaitShowingProgress(const std::future<bool>& search, ComputationControl& control,
                                   QEventLoop& loop) {
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (IsDone(search) || waited.elapsed() >= kProgressDelayMs) loop.quit();
    });
    poll.start(kPollMs);
    // Repaints go on, but a click or a key would change the model under the
    // search: they wait until it is over or the progress box takes them.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (IsDone(search)) return;

    QProgressDialog progress(tr("Computing the equilibrium points..."), tr("Cancel"), 0,
                             kProgressSteps, notifier_.Window());
    progress.setObjectName(QStringLiteral("computationProgress"));
    progress.setWindowTitle(tr("Computing"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // The dialog's own bar has no name a screen reader could say.
    auto* bar = new QProgressBar(&progress);
    bar->setAccessibleName(tr("Progress of the computation"));
    progress.setBar(bar);
    disconnect(&poll, &QTimer::timeout, &loop, nullptr);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (IsDone(search)) {
            loop.quit();
        } else if (progress.wasCanceled()) {
            // Cancel, Escape or closing the box: the search stops at its next step.
            if (!control.CancelRequested())
                progress.setLabelText(tr("Stopping the computation..."));
            control.RequestCancel();
        } else {
            const int value = static_cast<int>(control.Progress() * kProgressSteps);
            if (value != progress.value()) progress.setValue(value);
        }
    });
    progress.show();
    loop.exec();
}

void Document::BoxNotifier::Notify(const UserMessage& message) {
    ShowUserMessage(window_, message);
}

void Document::HeldNotifier::Notify(const UserMessage& message) {
    const std::lock_guard lock(mutex_);
    messages_.push_back(message);
}

std::vector<UserMessage> Document::HeldNotifier::TakeMessages() {
    const std::lock_guard lock(mutex_);
    return std::move(messages_);
}

}  // namespace molvex
