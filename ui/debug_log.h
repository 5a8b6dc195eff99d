// Diagnostic lines of the windows' handlers. They are off unless switched on
// with the logging rule "molvex.debug=true" (QT_LOGGING_RULES), so the user
// never sees them.
#pragma once

#include <QLoggingCategory>

namespace molvex {
Q_DECLARE_LOGGING_CATEGORY(MolvexLog)
}  // namespace molvex
