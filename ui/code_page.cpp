#include "ui/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <type_traits>

namespace molvex {

namespace {

QByteArray CodePageOfScriptedLanguage(const QLocale& locale) {
    switch (locale.language()) {
        case QLocale::Chinese:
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
        default: return "CP1252";
    }
}

struct IconvCloser {
    void operator()(iconv_t descriptor) const { iconv_close(descriptor); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

// Length of the UTF-8 sequence that starts with `lead`.
int Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Converts `input` from one encoding to another. An input sequence that
// cannot be converted is replaced by `replacement`, and `skip` tells how many
// input bytes it takes. Returns `input` unchanged when iconv lacks an encoding.
template <typename Skip>
QByteArray Convert(const QByteArray& input, const char* from, const char* to,
                   const QByteArray& replacement, Skip skip) {
    const Converter converter(iconv_open(to, from));
    if (converter.get() == reinterpret_cast<iconv_t>(-1)) return input;
    QByteArray output;
    char buffer[4096];
    char* in = const_cast<char*>(input.constData());
    std::size_t in_left = static_cast<std::size_t>(input.size());
    while (in_left > 0) {
        char* out = buffer;
        std::size_t out_left = sizeof buffer;
        const std::size_t done = iconv(converter.get(), &in, &in_left, &out, &out_left);
        output.append(buffer, out - buffer);
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An invalid or incomplete sequence: replace it and go on after it.
            output.append(replacement);
            const std::size_t skipped =
                std::min<std::size_t>(in_left, skip(static_cast<unsigned char>(*in)));
            in += skipped;
            in_left -= skipped;
        }
    }
    return output;
}

}  // namespace

QByteArray AnsiCodePageOf(const QLocale& locale) {
    const QByteArray by_script = CodePageOfScriptedLanguage(locale);
    return by_script.isEmpty() ? CodePageOfLanguage(locale.language()) : by_script;
}

QString DecodeCodePage(const QByteArray& bytes, const QByteArray& code_page) {
    return QString::fromUtf8(Convert(bytes, code_page.constData(), "UTF-8",
                                     QByteArrayLiteral("\xEF\xBF\xBD"),
                                     [](unsigned char) { return 1; }));
}

QByteArray EncodeCodePage(const QString& text, const QByteArray& code_page) {
    return Convert(text.toUtf8(), "UTF-8", code_page.constData(), QByteArrayLiteral("?"),
                   Utf8SequenceLength);
}

}  // namespace molvex
