// The trackbar of the controller page on its own: the scale of a range, the
// ends it takes, the reports of the user's moves only (one per burst), the
// hidden thumb, and the range buttons with their input box, clamping,
// contradiction error and the bound of the quantity shown.
#include "ui/widgets/range_trackbar.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>
#include <optional>

#include "tests/ui/scripted_prompts.h"
#include "ui/number_entry.h"

using namespace molvex;

using EndReading = RangeTrackbar::EndReading;
using EndClamping = RangeTrackbar::EndClamping;
// Registers these types with Qt's meta-type system, which QTest::addColumn and QFETCH need before
// a data row can carry them.
Q_DECLARE_METATYPE(EndReading)
Q_DECLARE_METATYPE(EndClamping)
Q_DECLARE_METATYPE(Quantity)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QString>)

class RangeTrackbarTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each starts from a new, shown
    // trackbar whose prompts are "Lower?" and "Upper?", the texts RangeButtons expects in the
    // input box.
    void init();
    // Destroys the trackbar after each test or row, so no state or pending report carries over to
    // the next.
    void cleanup();

    void ScaleAndEndsOfARange_data();
    void ScaleAndEndsOfARange();
    void TakesARangeOnEitherSideOfTheOldOne();
    void ReportsOnlyTheUsersMovesOncePerBurst();
    void ASetValueDropsAMoveNotYetReported();
    void AClickShowsAHiddenThumb();
    void RangeButtons_data();
    void RangeButtons();
    void AnEndBeyondTheBoundIsRefused_data();
    void AnEndBeyondTheBoundIsRefused();
    void TheKeptThumbFollowsTheNewScale();

private:
    // Finds the slider by its object name; findChild returns null if no child has that name, and
    // the test then crashes at the first use.
    QSlider* Slider() { return trackbar_->findChild<QSlider*>(QStringLiteral("trackbarSlider")); }
    QPushButton* Button(const char* name) {
        return trackbar_->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Owned by the fixture and replaced by init before every test.
    std::unique_ptr<RangeTrackbar> trackbar_;
};

void RangeTrackbarTest::init() {
    trackbar_ = std::make_unique<RangeTrackbar>();
    trackbar_->SetPrompts(QStringLiteral("Lower?"), QStringLiteral("Upper?"));
    trackbar_->resize(300, 60);
    trackbar_->show();
}

void RangeTrackbarTest::cleanup() { trackbar_.reset(); }

// The rows follow one rule: the scale is the largest power of ten at which (upper − lower) × scale
// is at most 320 positions, held lower when an end would leave the int range. Each end becomes
// floor(end × scale), and a caption shows that position divided by the scale.
void RangeTrackbarTest::ScaleAndEndsOfARange_data() {
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("lower_caption");
    QTest::addColumn<QString>("upper_caption");
    // A span of 140 at scale 10 would give 1400 positions, over 320, so the scale is 1.
    QTest::newRow("the design range") << -120.0 << 20.0 << 1.0 << -120 << 20 << "-120"
                                      << "20";
    // A span of 15 gives 150 positions at scale 10; scale 100 would give 1500.
    QTest::newRow("a phase's default") << -10.0 << 5.0 << 10.0 << -100 << 50 << "-10"
                                       << "5";
    // Exactly 320 positions still fits, so the limit includes 320.
    QTest::newRow("320 positions") << 0.0 << 320.0 << 1.0 << 0 << 320 << "0"
                                   << "320";
    // At scale 1 this span would need 321 positions, one too many. At 0.1 it covers 32.1, so the
    // upper end is floor(32.1) = 32 and its caption is 32 / 0.1 = 320, not 321.
    QTest::newRow("just over 320") << 0.0 << 321.0 << 0.1 << 0 << 32 << "0"
                                   << "320";
    // 32 × 10 = 320 positions, exactly at the limit.
    QTest::newRow("32 positions") << 0.0 << 32.0 << 10.0 << 0 << 320 << "0"
                                  << "32";
    // A tenth divides exactly: -1000 lands on -100, not on -101.
    QTest::newRow("wide, ends rounded down") << -1000.0 << 5.0 << 0.1 << -100 << 0 << "-1000"
                                             << "0";
    // 0.5 × 10000 = 5000 and 0.51 × 10000 = 5100: 100 positions, where scale 100000 would give
    // 1000.
    QTest::newRow("narrow") << 0.5 << 0.51 << 10000.0 << 5000 << 5100 << "0.5"
                            << "0.51";
    // A span of 1 gives 100 positions; -0.25 × 100 = -25 and 0.75 × 100 = 75.
    QTest::newRow("ends not on a position") << -0.25 << 0.75 << 100.0 << -25 << 75 << "-0.25"
                                            << "0.75";
    // The rule asks for 10^9, which would put 20 beyond an int.
    QTest::newRow("short range far from 0")
        << 19.9999999 << 20.0 << 1e8 << 1999999990 << 2000000000 << "20"
        << "20";
}

// Checks that the static ScaleFor agrees with the scale SetRange keeps, and that both the slider's
// ends and the end buttons' captions follow from it.
void RangeTrackbarTest::ScaleAndEndsOfARange() {
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, scale);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, lower_caption);
    QFETCH(QString, upper_caption);
    // QCOMPARE on doubles compares fuzzily, so 0.1 and 1e8 match values that come from
    // floating-point arithmetic.
    QCOMPARE(RangeTrackbar::ScaleFor(lower, upper), scale);
    trackbar_->SetRange(lower, upper);
    QCOMPARE(trackbar_->Scale(), scale);
    QCOMPARE(Slider()->minimum(), minimum);
    QCOMPARE(Slider()->maximum(), maximum);
    QCOMPARE(Button("lowerEndButton")->text(), lower_caption);
    QCOMPARE(Button("upperEndButton")->text(), upper_caption);
}

// Each new range lies wholly above, then wholly below, the one before, so no end may be held back
// by the previous range.
void RangeTrackbarTest::TakesARangeOnEitherSideOfTheOldOne() {
    trackbar_->SetRange(-10, 5);
    trackbar_->SetRange(100, 200);
    QCOMPARE(trackbar_->Lower(), 100.0);
    QCOMPARE(trackbar_->Upper(), 200.0);
    trackbar_->SetRange(-500, -400);
    QCOMPARE(trackbar_->Lower(), -500.0);
    QCOMPARE(trackbar_->Upper(), -400.0);
    // At scale 1, -450.5 falls between positions -451 and -450.
    trackbar_->SetValue(-450.5);
    // Rounding goes down, not toward zero: floor(-450.5) = -451, whereas truncation would give
    // -450.
    QCOMPARE(trackbar_->Value(), -451.0);  // rounded down onto a position
}

// Only a move the user makes on the slider reaches ValueChanged, and moves made before the event
// loop runs are merged into one report of the last position.
void RangeTrackbarTest::ReportsOnlyTheUsersMovesOncePerBurst() {
    QSignalSpy reports(trackbar_.get(), &RangeTrackbar::ValueChanged);
    trackbar_->SetRange(-10, 5);
    // SetValue, like SetRange, is a call from the program, not a move of the user.
    trackbar_->SetValue(-2);
    trackbar_->SetRange(-20, 5);  // moves nothing the user did
    // Lets any deferred report fire, so a count of zero shows that none was even queued.
    QCoreApplication::processEvents();
    QCOMPARE(reports.count(), 0);

    // Three moves of a drag before control returns to the event loop.
    for (int position : {-15, -14, -13}) Slider()->setValue(position);
    // Nothing is reported while control has not yet returned to the event loop.
    QCOMPARE(reports.count(), 0);
    QCoreApplication::processEvents();
    // The three moves give one report, carrying the last position: -13 / 10 = -1.3.
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toDouble(), -1.3);

    // A key press is a user move too: Right goes up one position, from -13 to -12, which is -1.2.
    Slider()->setFocus();
    QTest::keyClick(Slider(), Qt::Key_Right);
    QCoreApplication::processEvents();
    QCOMPARE(reports.count(), 2);
    QCOMPARE(reports.at(1).at(0).toDouble(), -1.2);
}

// At scale 10, slider position 10 is 1.0. The SetValue that follows before the event loop runs
// must cancel that report, or a stale user move would arrive after the program's own setting.
void RangeTrackbarTest::ASetValueDropsAMoveNotYetReported() {
    QSignalSpy reports(trackbar_.get(), &RangeTrackbar::ValueChanged);
    trackbar_->SetRange(-10, 5);
    Slider()->setValue(10);
    trackbar_->SetValue(3);
    QCoreApplication::processEvents();
    QCOMPARE(reports.count(), 0);
}

// Clicking the centre of the slider counts as a user action and brings back a thumb the program
// had hidden.
void RangeTrackbarTest::AClickShowsAHiddenThumb() {
    trackbar_->SetRange(-10, 5);
    trackbar_->SetThumbShown(false);
    QVERIFY(!trackbar_->IsThumbShown());
    QTest::mouseClick(Slider(), Qt::LeftButton, {}, Slider()->rect().center());
    QVERIFY(trackbar_->IsThumbShown());
}

// Columns: how typed text is read, when a new end is clamped to the value, whether the thumb is
// shown, which end's button is clicked, the typed text (absent means Cancel), the expected ends,
// the one expected end report and the expected message box text.
void RangeTrackbarTest::RangeButtons_data() {
    QTest::addColumn<EndReading>("reading");
    QTest::addColumn<EndClamping>("clamping");
    QTest::addColumn<bool>("thumb_shown");
    QTest::addColumn<bool>("lower");  // which button
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<double>("new_lower");
    QTest::addColumn<double>("new_upper");
    QTest::addColumn<std::optional<double>>("reported");
    QTest::addColumn<QString>("message");
    // Every row starts at the range -10 to 5 with the value -2.
    const auto strict = EndReading::Strict;
    const auto zero = EndReading::ZeroWhenNotNumber;
    const auto always = EndClamping::Always;
    const auto while_shown = EndClamping::WhileThumbShown;
    const std::optional<double> none;
    const QString no_message;
    const QString contradict = QStringLiteral("Lower limit and upper limit contradict.");
    QTest::newRow("lower end taken")
        << strict << while_shown << true << true << std::optional<QString>("-20") << -20.0 << 5.0
        << std::optional<double>(-20) << no_message;
    QTest::newRow("upper end taken")
        << strict << while_shown << true << false << std::optional<QString>("8") << -10.0 << 8.0
        << std::optional<double>(8) << no_message;
    // With the thumb shown, a lower end of 0 above the value -2 is lowered to -2, and -2 is what
    // gets reported.
    QTest::newRow("lower end above the shown value is lowered to it")
        << strict << while_shown << true << true << std::optional<QString>("0") << -2.0 << 5.0
        << std::optional<double>(-2) << no_message;
    // With WhileThumbShown and a hidden thumb, 0 is kept even though the value -2 now lies outside
    // the range.
    QTest::newRow("lower end above a hidden value is kept")
        << strict << while_shown << false << true << std::optional<QString>("0") << 0.0 << 5.0
        << std::optional<double>(0) << no_message;
    // Always clamps even while the thumb is hidden.
    QTest::newRow("lower end above a hidden value, clamping always")
        << strict << always << false << true << std::optional<QString>("0") << -2.0 << 5.0
        << std::optional<double>(-2) << no_message;
    // Equal ends count as a contradiction as well: nothing changes and nothing is reported.
    QTest::newRow("lower end at the upper end")
        << strict << while_shown << false << true << std::optional<QString>("5") << -10.0 << 5.0
        << none << contradict;
    // Typing -11 for the upper end would put it below the lower end of -10.
    QTest::newRow("upper end below the lower end")
        << strict << while_shown << false << false << std::optional<QString>("-11") << -10.0 << 5.0
        << none << contradict;
    // Strict reading refuses text that is not a number, with a message quoting what was typed.
    QTest::newRow("strict: not a number")
        << strict << while_shown << true << true << std::optional<QString>("abc") << -10.0 << 5.0
        << none << QStringLiteral("\"abc\" is an invalid float");
    // "abc" reads as 0; 0 lies above the value -2, so Always clamping brings the lower end down to
    // -2.
    QTest::newRow("zero for not a number, lower, held to the value")
        << zero << always << true << true << std::optional<QString>("abc") << -2.0 << 5.0
        << std::optional<double>(-2) << no_message;
    // Here 0 is above the value -2, so no clamping applies and the upper end becomes 0.
    QTest::newRow("zero for not a number, upper")
        << zero << always << true << false << std::optional<QString>("abc") << -10.0 << 0.0
        << std::optional<double>(0) << no_message;
    // A number that parses but is not finite is refused like a non-number.
    QTest::newRow("strict: not a finite number")
        << strict << while_shown << false << false << std::optional<QString>("inf") << -10.0 << 5.0
        << none << QStringLiteral("\"inf\" is an invalid float");
    // A cancelled input box changes nothing and shows no message.
    QTest::newRow("cancelled") << strict << while_shown << true << true << std::optional<QString>()
                               << -10.0 << 5.0 << none << no_message;
}

// The end rules are set before the range and the value, and the spies are attached after all
// setup, so they count only what the button click causes.
void RangeTrackbarTest::RangeButtons() {
    QFETCH(EndReading, reading);
    QFETCH(EndClamping, clamping);
    QFETCH(bool, thumb_shown);
    QFETCH(bool, lower);
    QFETCH(std::optional<QString>, answer);
    QFETCH(double, new_lower);
    QFETCH(double, new_upper);
    QFETCH(std::optional<double>, reported);
    QFETCH(QString, message);
    trackbar_->SetEndRules(reading, clamping);
    trackbar_->SetRange(-10, 5);
    trackbar_->SetValue(-2);
    trackbar_->SetThumbShown(thumb_shown);
    QSignalSpy lower_reports(trackbar_.get(), &RangeTrackbar::LowerEndChanged);
    QSignalSpy upper_reports(trackbar_.get(), &RangeTrackbar::UpperEndChanged);
    QSignalSpy moves(trackbar_.get(), &RangeTrackbar::ValueChanged);

    // The scripted prompts stand in for the dialogs while this object lives; at the end of the
    // test it fails if a prompt was unexpected or its answer went unused.
    ScriptedPrompts prompts{TypedOrCancel(answer)};
    QTest::mouseClick(Button(lower ? "lowerEndButton" : "upperEndButton"), Qt::LeftButton);
    QCoreApplication::processEvents();

    // The first thing shown is always the input box; any message box comes after it.
    QCOMPARE(prompts.Kinds().first(), Prompted::Text);
    const TextQuestion& asked = prompts.Asked().first().Input;
    QCOMPARE(asked.Title, QStringLiteral("Input new value."));
    QCOMPARE(asked.Prompt, lower ? QStringLiteral("Lower?") : QStringLiteral("Upper?"));
    // The box is prefilled with the current end: -10 for the lower button, 5 for the upper.
    QCOMPARE(asked.Prefilled, lower ? QStringLiteral("-10") : QStringLiteral("5"));
    // Messages() lists only message boxes, so the input box itself never appears here.
    QCOMPARE(prompts.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(trackbar_->Lower(), new_lower);
    QCOMPARE(trackbar_->Upper(), new_upper);
    // The captions are compared through ShowNumber, the same formatting the trackbar uses.
    QCOMPARE(Button("lowerEndButton")->text(), ShowNumber(new_lower));
    QCOMPARE(Button("upperEndButton")->text(), ShowNumber(new_upper));
    QSignalSpy& reports = lower ? lower_reports : upper_reports;
    // A change is reported on the clicked end's signal alone, with the value it was clamped to.
    // Clamping to the value is not a move, so ValueChanged stays silent.
    QCOMPARE(reports.count(), reported ? 1 : 0);
    if (reported) QCOMPARE(reports.at(0).at(0).toDouble(), *reported);
    QCOMPARE((lower ? upper_reports : lower_reports).count(), 0);
    QCOMPARE(moves.count(), 0);
    // Only a shown thumb is guaranteed to keep its value; a hidden one may lie outside the new
    // range.
    if (thumb_shown) QCOMPARE(trackbar_->Value(), -2.0);
}

// Each row either expects the bound check of the shown quantity to refuse the end or expects one
// report of the accepted value. The spaces around " -1e308 " test that the message quotes the
// trimmed text.
void RangeTrackbarTest::AnEndBeyondTheBoundIsRefused_data() {
    QTest::addColumn<EndReading>("reading");
    QTest::addColumn<Quantity>("quantity");
    QTest::addColumn<bool>("lower");  // which button
    QTest::addColumn<QString>("answer");
    QTest::addColumn<std::optional<double>>("reported");  // nothing: refused with the bound's box
    const auto strict = EndReading::Strict;
    const auto zero = EndReading::ZeroWhenNotNumber;
    const std::optional<double> refused;
    QTest::newRow("strict, huge lower end")
        << strict << Quantity::LogA << true << "-1e308" << refused;
    QTest::newRow("strict, huge upper end")
        << strict << Quantity::LogA << false << "1e308" << refused;
    QTest::newRow("strict, subnormal upper end")
        << strict << Quantity::LogA << false << "1e-320" << refused;
    QTest::newRow("zero reading, huge lower end")
        << zero << Quantity::CutConstant << true << " -1e308 " << refused;
    QTest::newRow("zero reading, huge upper end")
        << zero << Quantity::Temperature << false << "1e308" << refused;
    QTest::newRow("zero reading, a temperature below 0 K")
        << zero << Quantity::Temperature << true << "-20" << refused;
    QTest::newRow("zero reading, a number within the bound")
        << zero << Quantity::CutConstant << false << "1e17" << std::optional<double>(1e17);
    QTest::newRow("zero reading, not a number still reads as 0")
        << zero << Quantity::Temperature << false << "abc" << std::optional<double>(0);
}

// The thumb is hidden under WhileThumbShown, so an accepted end is never clamped to the value and
// is reported just as typed.
void RangeTrackbarTest::AnEndBeyondTheBoundIsRefused() {
    QFETCH(EndReading, reading);
    QFETCH(Quantity, quantity);
    QFETCH(bool, lower);
    QFETCH(QString, answer);
    QFETCH(std::optional<double>, reported);
    trackbar_->SetEndRules(reading, EndClamping::WhileThumbShown);
    trackbar_->SetQuantity(quantity);
    trackbar_->SetRange(-10, 5);
    trackbar_->SetValue(-2);
    trackbar_->SetThumbShown(false);
    QSignalSpy reports(trackbar_.get(),
                       lower ? &RangeTrackbar::LowerEndChanged : &RangeTrackbar::UpperEndChanged);

    // Exactly one input box is expected, answered with the row's text.
    ScriptedPrompts prompts{TypedText{answer}};
    QTest::mouseClick(Button(lower ? "lowerEndButton" : "upperEndButton"), Qt::LeftButton);
    QCoreApplication::processEvents();

    // An accepted end shows no message and gives one report of the value read.
    if (reported) {
        QCOMPARE(prompts.Messages(), QStringList());
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.at(0).at(0).toDouble(), *reported);
        return;
    }
    // The expected refusal is built by CheckMagnitude from the same reading, with a non-number
    // taken as 0, so this test follows that function's wording rather than repeating it.
    const std::optional<UserMessage> refusal =
        CheckMagnitude(quantity, ReadNumber(answer).value_or(0), answer.trimmed().toStdString());
    QVERIFY(refusal);
    QCOMPARE(prompts.Messages(), QStringList{QString::fromStdString(refusal->English())});
    // The message quotes the trimmed text, such as "-1e308" without the spaces.
    QVERIFY(prompts.Messages()[0].contains(answer.trimmed()));
    QCOMPARE(reports.count(), 0);
    // A refused end leaves both ends and both captions as they were.
    QCOMPARE(trackbar_->Lower(), -10.0);
    QCOMPARE(trackbar_->Upper(), 5.0);
    QCOMPARE(Button("lowerEndButton")->text(), QStringLiteral("-10"));
    QCOMPARE(Button("upperEndButton")->text(), QStringLiteral("5"));
}

// Typing -1000 gives the range -1000 to 5, a span of 1005, so the scale drops from 10 to 0.1. The
// click is handled at once, so no event processing is needed.
void RangeTrackbarTest::TheKeptThumbFollowsTheNewScale() {
    trackbar_->SetRange(-10, 5);
    trackbar_->SetValue(-2);
    ScriptedPrompts prompts{TypedText{QStringLiteral("-1000")}};
    QTest::mouseClick(Button("lowerEndButton"), Qt::LeftButton);
    QCOMPARE(trackbar_->Scale(), 0.1);
    // floor(-2 × 0.1) = -1, one position of ten units.
    QCOMPARE(trackbar_->Value(), -10.0);
    // The other end is shown on the new scale as well.
    QCOMPARE(Button("upperEndButton")->text(), QStringLiteral("0"));
}

// Builds the application object the widgets need and runs every private slot in turn.
QTEST_MAIN(RangeTrackbarTest)
#include "range_trackbar_test.moc"
