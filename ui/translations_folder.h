// Where the program finds its translation catalogue.
#pragma once

#include <QString>

namespace molvex {

// The first of these folders that holds the catalogue (molvex_ja.qm):
// "translations" in `program_folder`, where the build puts it, or
// "../share/molvex/translations" beside `program_folder`, where an installed
// program finds it. When neither holds it, the first: the program then keeps
// its built-in English texts.
QString TranslationsFolder(const QString& program_folder);

}  // namespace molvex
