#include "ui/debug_log.h"

namespace molvex {
Q_LOGGING_CATEGORY(lcMolvex, "molvex", QtInfoMsg)
}  // namespace molvex
