/*
 * Maps a Qt locale to the iconv name of its Windows ANSI code page, and converts between that code
 * page and QString by way of UTF-8 through the core converters. AnsiCodePageOf asks the
 * script-aware table first, which answers only for languages written in more than one script, and
 * then the per-language table. Both conversions fall back to the text's UTF-8 bytes when the core
 * converter reports failure.
 */
#include "ui/code_page.h"

#include <string>
#include <string_view>

#include "core/code_page.h"

namespace molvex {

namespace {

// Empty for every language not listed, which sends AnsiCodePageOf on to CodePageOfLanguage;
// Serbian in Latin script gives CP1250, and in Cyrillic CP1251.
QByteArray CodePageOfScriptedLanguage(const QLocale& locale) {
    switch (locale.language()) {
        case QLocale::Chinese:
            // Only the traditional script picks CP950; a simplified or unset script gives CP936.
            return locale.script() == QLocale::TraditionalChineseScript ? "CP950" : "CP936";
        case QLocale::Serbian:
        case QLocale::Bosnian:
            return locale.script() == QLocale::CyrillicScript ? "CP1251" : "CP1250";
        case QLocale::Azerbaijani:
        case QLocale::Uzbek:
            return locale.script() == QLocale::CyrillicScript ? "CP1251" : "CP1254";
        default: return {};
    }
}

QByteArray CodePageOfLanguage(QLocale::Language language) {
    switch (language) {
        case QLocale::Japanese: return "CP932";
        case QLocale::Korean: return "CP949";
        case QLocale::Thai: return "CP874";
        case QLocale::Albanian:
        case QLocale::Croatian:
        case QLocale::Czech:
        case QLocale::Hungarian:
        case QLocale::Polish:
        case QLocale::Romanian:
        case QLocale::Slovak:
        case QLocale::Slovenian:
        case QLocale::Turkmen: return "CP1250";
        case QLocale::Belarusian:
        case QLocale::Bulgarian:
        case QLocale::Kazakh:
        case QLocale::Kyrgyz:
        case QLocale::Macedonian:
        case QLocale::Mongolian:
        case QLocale::Russian:
        case QLocale::Tajik:
        case QLocale::Tatar:
        case QLocale::Ukrainian: return "CP1251";
        case QLocale::Greek: return "CP1253";
        case QLocale::Turkish: return "CP1254";
        case QLocale::Hebrew:
        case QLocale::Yiddish: return "CP1255";
        case QLocale::Arabic:
        case QLocale::Persian:
        case QLocale::Urdu: return "CP1256";
        case QLocale::Estonian:
        case QLocale::Latvian:
        case QLocale::Lithuanian: return "CP1257";
        case QLocale::Vietnamese: return "CP1258";
        // Any language not listed, such as German or French, gets CP1252.
        default: return "CP1252";
    }
}

}  // namespace

QByteArray AnsiCodePageOf(const QLocale& locale) {
    const QByteArray by_script = CodePageOfScriptedLanguage(locale);
    return by_script.isEmpty() ? CodePageOfLanguage(locale.language()) : by_script;
}

QString DecodeCodePage(const QByteArray& bytes, const QByteArray& code_page) {
    // A view over the bytes with no copy; the size is cast because QByteArray's size is signed.
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const DecodedText decoded = DecodeToUtf8(view, code_page.toStdString());
    // A code page iconv lacks leaves the text as it was.
    if (!decoded.Ok) return QString::fromUtf8(bytes);
    return QString::fromStdString(decoded.Text);
}

QByteArray EncodeCodePage(const QString& text, const QByteArray& code_page) {
    const QByteArray utf8 = text.toUtf8();
    bool ok = false;
    const std::string encoded =
        EncodeFromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                       code_page.toStdString(), ok);
    // When the encoder reports failure, the caller still gets the text as UTF-8 bytes.
    if (!ok) return utf8;
    return QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size()));
}

}  // namespace molvex
