// The program's version and the day it was built, as the About box and the
// drawing conditions name them.
#pragma once

#include <QString>

namespace molvex {

// "Molvex 3.4.3.2 (built on Dec. 14, 2026)" in the language shown, the date in
// that language's own form.
QString VersionLine();

}  // namespace molvex
