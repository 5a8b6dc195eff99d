#include "ui/widgets/range_trackbar.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "core/messages.h"
#include "ui/message_box.h"
#include "ui/number_entry.h"
#include "ui/prompts.h"

namespace molvex {

namespace {

// A range spans between 32 and 320 positions.
constexpr double kRangePositions = 320;
constexpr double kLargestPosition = INT_MAX;
// Far beyond any range of real data; keeps the power of ten finite.
constexpr int kLargestExponent = 300;

double PowerOfTen(int exponent) { return std::pow(10.0, exponent); }

double Scaled(double value, int exponent) {
    return exponent >= 0 ? value * PowerOfTen(exponent) : value / PowerOfTen(-exponent);
}

int ScaleExponent(double lower, double upper) {
    const double exponent = std::floor(std::log10(kRangePositions / (upper - lower)));
    int result =
        static_cast<int>(std::clamp(exponent, double{-kLargestExponent}, double{kLargestExponent}));
    // A short range far from 0 would need more positions than an int holds.
    const double largest_end = std::max(std::fabs(lower), std::fabs(upper));
    while (result > -kLargestExponent && Scaled(largest_end, result) > kLargestPosition) --result;
    return result;
}

}  // namespace

// A slider that can hide its thumb; a click shows it again.
class RangeTrackbar::Slider : public QSlider {
public:
    explicit Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

    bool IsThumbShown() const { return thumb_shown_; }
    void SetThumbShown(bool shown) {
        if (shown == thumb_shown_) return;
        thumb_shown_ = shown;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_SliderGroove;
        if (thumb_shown_) option.subControls |= QStyle::SC_SliderHandle;
        painter.drawComplexControl(QStyle::CC_Slider, option);
    }

    void mousePressEvent(QMouseEvent* event) override {
        SetThumbShown(true);
        QSlider::mousePressEvent(event);
    }

private:
    bool thumb_shown_ = true;
};

RangeTrackbar::RangeTrackbar(QWidget* parent)
    : QWidget(parent),
      slider_(new Slider(this)),
      lower_button_(new QPushButton(this)),
      upper_button_(new QPushButton(this)) {
    slider_->setObjectName(QStringLiteral("trackbarSlider"));
    lower_button_->setObjectName(QStringLiteral("lowerEndButton"));
    upper_button_->setObjectName(QStringLiteral("upperEndButton"));
    for (QPushButton* button : {lower_button_, upper_button_}) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setAutoDefault(false);
    }
    lower_button_->setAccessibleDescription(tr("Lower end of the trackbar"));
    upper_button_->setAccessibleDescription(tr("Upper end of the trackbar"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(slider_, 0, 0, 1, 3);
    layout->addWidget(lower_button_, 1, 0, Qt::AlignLeft);
    layout->setColumnStretch(1, 1);
    layout->addWidget(upper_button_, 1, 2, Qt::AlignRight);
    setFocusProxy(slider_);

    // The report of a move waits until the events already queued (further
    // mouse moves of a drag, repeated keys) have moved the slider, and then
    // carries the latest position once. A drag so never runs the owner's
    // redraw for a position that is already out of date, and the thumb
    // follows the mouse at the pace of the redraws. Tracking stays on, so the
    // diagram follows the drag; turning it off would redraw only on release,
    // and a timed throttle would hold back even a quick redraw.
    delivery_.setSingleShot(true);
    delivery_.setInterval(0);
    connect(&delivery_, &QTimer::timeout, this, &RangeTrackbar::Deliver);
    connect(slider_, &QSlider::valueChanged, this, &RangeTrackbar::HandleSliderValue);
    connect(lower_button_, &QPushButton::clicked, this, [this] { AskForEnd(End::Lower); });
    connect(upper_button_, &QPushButton::clicked, this, [this] { AskForEnd(End::Upper); });

    // The ends a trackbar shows before its owner fills it.
    SetRange(-120, 20);
}

void RangeTrackbar::SetEndRules(EndReading reading, EndClamping clamping) {
    reading_ = reading;
    clamping_ = clamping;
}

void RangeTrackbar::SetQuantity(Quantity quantity) { quantity_ = quantity; }

void RangeTrackbar::SetPrompts(const QString& lower_prompt, const QString& upper_prompt) {
    lower_prompt_ = lower_prompt;
    upper_prompt_ = upper_prompt;
}

void RangeTrackbar::SetAccessibleName(const QString& name) { slider_->setAccessibleName(name); }

double RangeTrackbar::ScaleFor(double lower, double upper) {
    return PowerOfTen(ScaleExponent(lower, upper));
}

double RangeTrackbar::ToValue(int position) const {
    return scale_exponent_ >= 0 ? position / PowerOfTen(scale_exponent_)
                                : position * PowerOfTen(-scale_exponent_);
}

int RangeTrackbar::ToPosition(double value) const {
    return static_cast<int>(
        std::clamp(std::floor(Scaled(value, scale_exponent_)), double{INT_MIN}, kLargestPosition));
}

void RangeTrackbar::SetRange(double lower, double upper) {
    delivery_.stop();
    TakeRange(lower, upper);
}

// Maximum, minimum, then the maximum again: the slider takes the new range
// whichever way it lies from the old one.
void RangeTrackbar::TakeRange(double lower, double upper) {
    scale_exponent_ = ScaleExponent(lower, upper);
    setting_ = true;
    slider_->setMaximum(ToPosition(upper));
    slider_->setMinimum(ToPosition(lower));
    slider_->setMaximum(ToPosition(upper));
    setting_ = false;
    ShowCaptions();
}

void RangeTrackbar::ShowCaptions() {
    lower_button_->setText(ShowNumber(Lower()));
    upper_button_->setText(ShowNumber(Upper()));
}

void RangeTrackbar::SetValue(double value) {
    delivery_.stop();
    setting_ = true;
    slider_->setValue(ToPosition(value));
    setting_ = false;
}

void RangeTrackbar::SetThumbShown(bool shown) { slider_->SetThumbShown(shown); }

double RangeTrackbar::Scale() const { return PowerOfTen(scale_exponent_); }
double RangeTrackbar::Lower() const { return ToValue(slider_->minimum()); }
double RangeTrackbar::Upper() const { return ToValue(slider_->maximum()); }
double RangeTrackbar::Value() const { return ToValue(slider_->value()); }
bool RangeTrackbar::IsThumbShown() const { return slider_->IsThumbShown(); }

void RangeTrackbar::HandleSliderValue() {
    if (setting_) return;
    // A key moves a hidden thumb as well; the value it sets is then shown.
    slider_->SetThumbShown(true);
    if (!delivery_.isActive()) delivery_.start();
}

void RangeTrackbar::Deliver() { emit ValueChanged(Value()); }

std::optional<double> RangeTrackbar::ReadEnd(const QString& answer) {
    if (reading_ == EndReading::Strict) {
        return quantity_ ? ReadNumberStrictly(this, answer, *quantity_)
                         : ReadNumberStrictly(this, answer);
    }
    // Text that is not a number stands for 0, but a number is the user's
    // own: one beyond the bound is refused, not replaced.
    return quantity_ ? ReadNumberOrWithinBound(this, answer, 0, *quantity_)
                     : ReadNumber(answer).value_or(0);
}

void RangeTrackbar::AskForEnd(End end) {
    const bool lower = end == End::Lower;
    const std::optional<QString> answer = CurrentPrompts().AskText(
        this, {.Title = tr("Input new value."),
               .Prompt = lower ? lower_prompt_ : upper_prompt_,
               .Prefilled = (lower ? lower_button_ : upper_button_)->text()});
    if (!answer) return;
    const std::optional<double> typed = ReadEnd(*answer);
    if (!typed) return;

    double new_end = *typed;
    const double current = Value();
    const bool thumb_shown = IsThumbShown();
    if (clamping_ == EndClamping::Always || thumb_shown)
        new_end = lower ? std::min(new_end, current) : std::max(new_end, current);
    const double lower_end = lower ? new_end : Lower();
    const double upper_end = lower ? Upper() : new_end;
    if (!(lower_end < upper_end)) {
        ShowUserMessage(this, UserMessage{MessageKind::Error, msg::kLimitsContradict});
        return;
    }
    SetRange(lower_end, upper_end);
    if (thumb_shown) SetValue(current);
    if (lower)
        emit LowerEndChanged(new_end);
    else
        emit UpperEndChanged(new_end);
}

}  // namespace molvex
