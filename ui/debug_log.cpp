/*
 * Defines the category declared in the header, passing info and above by default.
 */
#include "ui/debug_log.h"

namespace molvex {
Q_LOGGING_CATEGORY(MolvexLog, "molvex", QtInfoMsg)
}  // namespace molvex
