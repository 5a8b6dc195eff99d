// Messages that the computation shows while it runs (a tie between phases, a
// line that is not a proper segment). The core does not know how they reach
// the user: the diagram window shows a box, the command line prints them to
// standard error, tests record them.
#pragma once

#include "core/messages.h"

namespace molvex {

class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void Notify(const UserMessage& message) = 0;
};

}  // namespace molvex
