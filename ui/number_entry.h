// Numbers as the controller page shows and reads them: at most five
// significant digits, in the language's decimal separator. A strict read
// tells the user when the text is not a number and changes nothing.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "core/magnitudes.h"

class QLineEdit;
class QWidget;

namespace molvex {

QString ShowNumber(double x);

// The language's decimal separator, as the core's number texts take it: '.'
// where the language's separator is not one ASCII character.
char DecimalSeparator();

// Nothing when `text` is not a finite number.
std::optional<double> ReadNumber(const QString& text);
std::optional<double> ReadNumber(const QLineEdit& edit);
// The text of `edit` as the model's refusals name a number the user typed.
std::string TextAsTyped(const QLineEdit& edit);
// Text that is not a number reads as `fallback`.
double ReadNumberOr(const QLineEdit& edit, double fallback);
// Text that is not a number is reported in a box over `parent` and read as
// nothing.
std::optional<double> ReadNumberStrictly(QWidget* parent, const QString& text);
std::optional<double> ReadNumberStrictly(QWidget* parent, const QLineEdit& edit);
// ReadNumberStrictly, and a number beyond the bound of `quantity`
// (core/magnitudes.h) is reported in a box over `parent`, naming it as
// typed, and read as nothing too.
std::optional<double> ReadNumberStrictly(QWidget* parent, const QString& text, Quantity quantity);
std::optional<double> ReadNumberStrictly(QWidget* parent, const QLineEdit& edit, Quantity quantity);
// Text that is not a number reads as `fallback`; a number beyond the bound
// of `quantity` is reported in a box over `parent` and read as nothing.
std::optional<double> ReadNumberOrWithinBound(QWidget* parent, const QString& text, double fallback,
                                              Quantity quantity);

}  // namespace molvex
