// A horizontal trackbar over a range of real numbers, with a small button
// under each end whose caption shows that end; a click on a button asks for a
// new end. The controller page's log-activity, parameter and constant-term
// trackbars are all this one control.
//
// How an owner uses it:
//   - Once, after the form is set up: SetEndRules (how a typed end is read and
//     when it is held to the current value), SetPrompts (the question of each
//     end's input box; set them again on a language change) and
//     SetAccessibleName (what a screen reader calls the slider).
//   - SetQuantity whenever the trackbar starts to show another quantity: a
//     typed end beyond that quantity's bound (core/magnitudes.h) is reported
//     in a box, naming it as typed, and changes nothing.
//   - To show a quantity: SetRange(lower, upper), then SetValue(value). The
//     range maps onto whole positions by the scale rule (ScaleFor): 32 to 320
//     positions for the range, value = position / scale. A mixed value (the
//     selected items differ) is shown with SetThumbShown(false); a click on
//     the trackbar shows the thumb again, so that the user can drag the items
//     to one common value.
//   - ValueChanged(value) reports the user's own moves only; nothing the
//     owner sets ever emits it. A quick drag does not queue up one report per
//     position: the report carries the latest position and comes when control
//     is back in the event loop (see Deliver in the .cpp).
//   - LowerEndChanged(end) / UpperEndChanged(end) report an end the user typed
//     and the trackbar took (the number as typed, after the clamping rule);
//     the owner stores it where that quantity's range lives. A refused end
//     ("Lower limit and upper limit contradict.") changes nothing and emits
//     nothing.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "core/magnitudes.h"

class QPushButton;
class QSlider;

namespace molvex {

class RangeTrackbar : public QWidget {
    Q_OBJECT
public:
    // How the answer of an end's input box is read: strictly (text that is not
    // a number is reported and changes nothing) or as 0 when it is not a
    // number.
    enum class EndReading { Strict, ZeroWhenNotNumber };
    // When a new end is held to the current value, so that the range keeps
    // the thumb: always, or only while the thumb is shown.
    enum class EndClamping { Always, WhileThumbShown };

    explicit RangeTrackbar(QWidget* parent = nullptr);

    void SetEndRules(EndReading reading, EndClamping clamping);
    // The quantity whose bound a typed end must keep; until one is set, any
    // finite number is taken.
    void SetQuantity(Quantity quantity);
    // The questions of the lower and the upper end's input box.
    void SetPrompts(const QString& lower_prompt, const QString& upper_prompt);
    void SetAccessibleName(const QString& name);

    // Positions per unit for the range from `lower` to `upper` (lower <
    // upper): 10 to the power floor(log10(320 / (upper − lower))), lowered
    // further where the ends would need positions beyond an int.
    static double ScaleFor(double lower, double upper);

    // Takes the range from `lower` to `upper` (finite, lower < upper): its
    // scale, the ends rounded down onto positions, and the buttons' captions.
    // The thumb stays where it is, held inside the new range.
    void SetRange(double lower, double upper);
    // Puts the thumb on the position of `value`, rounded down.
    void SetValue(double value);
    void SetThumbShown(bool shown);

    double Scale() const;
    // The ends and the value as the positions give them (position / scale).
    double Lower() const;
    double Upper() const;
    double Value() const;
    bool IsThumbShown() const;

signals:
    void ValueChanged(double value);
    void LowerEndChanged(double end);
    void UpperEndChanged(double end);

private:
    enum class End { Lower, Upper };
    class Slider;

    double ToValue(int position) const;
    int ToPosition(double value) const;
    void TakeRange(double lower, double upper);
    void ShowCaptions();
    void HandleSliderValue();
    void Deliver();
    void AskForEnd(End end);
    // The typed end by the reading rule and the bound; nothing when refused.
    std::optional<double> ReadEnd(const QString& answer);

    Slider* slider_ = nullptr;
    QPushButton* lower_button_ = nullptr;
    QPushButton* upper_button_ = nullptr;
    QTimer delivery_;
    // The scale is 10 to this power: a negative power divides by a whole
    // number, so that positions of round values stay exact.
    int scale_exponent_ = 0;
    EndReading reading_ = EndReading::Strict;
    EndClamping clamping_ = EndClamping::Always;
    std::optional<Quantity> quantity_;
    QString lower_prompt_;
    QString upper_prompt_;
    // Set while the trackbar moves its own slider, so that only the user's
    // moves are reported.
    bool setting_ = false;
};

}  // namespace molvex
