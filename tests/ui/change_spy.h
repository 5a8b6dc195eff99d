// Keeps what the document announces, to count its changes by what they
// concern: a redraw of the diagram's views, or one kind of change.
#pragma once

#include <QObject>
#include <algorithm>
#include <vector>

#include "core/change_set.h"
#include "ui/document.h"

class ChangeSpy : public QObject {
public:
    explicit ChangeSpy(molvex::Document& document) {
        connect(&document, &molvex::Document::Changed, this,
                [this](molvex::ChangeSet changes) { announced_.push_back(changes); });
    }
    // Announcements the diagram's views redraw for.
    int Redraws() const {
        return Matching([](molvex::ChangeSet changes) { return changes.ConcernsPicture(); });
    }
    // Announcements that include `kind`.
    int Count(molvex::Change kind) const {
        return Matching([kind](molvex::ChangeSet changes) { return changes.Has(kind); });
    }
    int All() const { return static_cast<int>(announced_.size()); }
    const std::vector<molvex::ChangeSet>& Announced() const { return announced_; }
    void clear() { announced_.clear(); }

private:
    template <typename Predicate>
    int Matching(Predicate predicate) const {
        return static_cast<int>(std::count_if(announced_.begin(), announced_.end(), predicate));
    }
    std::vector<molvex::ChangeSet> announced_;
};
