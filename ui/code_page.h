// Text in the Windows ANSI code page of the user's locale, the encoding that
// data files written by older Windows programs use (CP932 for Japanese, CP1252
// for Western European languages, and so on). The conversion itself is
// core/code_page's, which the command line shares.
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace molvex {

// The iconv name of the ANSI code page that Windows uses for `locale`.
QByteArray AnsiCodePageOf(const QLocale& locale);

// `bytes` read in `code_page`; a byte that has no meaning there shows as U+FFFD.
QString DecodeCodePage(const QByteArray& bytes, const QByteArray& code_page);

// `text` written in `code_page`; a character that the code page lacks becomes '?'.
QByteArray EncodeCodePage(const QString& text, const QByteArray& code_page);

}  // namespace molvex
