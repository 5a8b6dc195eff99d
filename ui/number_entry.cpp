/*
 * Shows numbers to five significant digits with the locale's decimal separator and reads typed
 * text back through the locale, refusing anything not finite. The strict readers report a refusal
 * in a box and return nothing; the Quantity overloads then check a parsed number against the
 * core's bound for that quantity.
 */
#include "ui/number_entry.h"

#include <QLineEdit>
#include <QLocale>
#include <cmath>

#include "core/messages.h"
#include "core/number_text.h"
#include "ui/message_box.h"

namespace molvex {

namespace {
constexpr int kShownDigits = 5;
}  // namespace

QString ShowNumber(double x) {
    return QString::fromStdString(FormatGeneral(x, kShownDigits, DecimalSeparator()));
}

char DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // The core takes a single char, so a separator of several characters or one outside ASCII
    // gives '.'.
    if (point.size() != 1 || point.at(0).unicode() > 0x7F) return '.';
    return static_cast<char>(point.at(0).unicode());
}

std::optional<double> ReadNumber(const QString& text) {
    bool ok = false;
    const double x = QLocale().toDouble(text.trimmed(), &ok);
    // The locale also reads "inf" and "nan", which no quantity of a diagram
    // can take.
    if (!ok || !std::isfinite(x)) return std::nullopt;
    return x;
}

std::optional<double> ReadNumber(const QLineEdit& edit) { return ReadNumber(edit.text()); }

std::string TextAsTyped(const QLineEdit& edit) { return edit.text().trimmed().toStdString(); }

double ReadNumberOr(const QLineEdit& edit, double fallback) {
    return ReadNumber(edit).value_or(fallback);
}

std::optional<double> ReadNumberStrictly(QWidget* parent, const QString& text) {
    std::optional<double> x = ReadNumber(text);
    if (!x) {
        ShowUserMessage(parent, UserMessage{MessageKind::Error,
                                            msg::kInvalidFloat,
                                            {ShortenForMessage(text.toStdString())}});
    }
    return x;
}

std::optional<double> ReadNumberStrictly(QWidget* parent, const QLineEdit& edit) {
    return ReadNumberStrictly(parent, edit.text());
}

namespace {

// `x`, read from `text`, or nothing after a box when it lies beyond the bound.
std::optional<double> WithinBoundOrTell(QWidget* parent, const QString& text, double x,
                                        Quantity quantity) {
    // A refusal names the trimmed text as typed, not the parsed value.
    if (auto refusal = CheckMagnitude(quantity, x, text.trimmed().toStdString())) {
        ShowUserMessage(parent, *refusal);
        return std::nullopt;
    }
    return x;
}

}  // namespace

std::optional<double> ReadNumberStrictly(QWidget* parent, const QString& text, Quantity quantity) {
    const std::optional<double> x = ReadNumberStrictly(parent, text);
    // Unparsable text was already reported, so only a parsed number meets the bound check, and no
    // second box follows.
    return x ? WithinBoundOrTell(parent, text, *x, quantity) : x;
}

std::optional<double> ReadNumberOrWithinBound(QWidget* parent, const QString& text, double fallback,
                                              Quantity quantity) {
    const std::optional<double> x = ReadNumber(text);
    // Unparsable text gives the fallback with no box; a parsed number beyond the bound still gives
    // a box and nothing. The fallback itself is never checked.
    return x ? WithinBoundOrTell(parent, text, *x, quantity) : fallback;
}

std::optional<double> ReadNumberStrictly(QWidget* parent, const QLineEdit& edit,
                                         Quantity quantity) {
    return ReadNumberStrictly(parent, edit.text(), quantity);
}

}  // namespace molvex
