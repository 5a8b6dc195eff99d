#include "ui/document.h"

#include <QWidget>

#include "ui/message_box.h"

namespace molvex {

Document::Document(QWidget* window, QObject* parent) : QObject(parent), notifier_(window) {}

Document::~Document() = default;

void Document::SetModel(std::unique_ptr<SystemModel> model) {
    model_ = std::move(model);
    if (model_) model_->SetNotifier(&notifier_);
    emit ModelReplaced();
}

void Document::NotifyChanged() { emit Changed(); }

void Document::BoxNotifier::Notify(const UserMessage& message) {
    ShowUserMessage(window_, message);
}

}  // namespace molvex
