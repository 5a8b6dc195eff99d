// The diagram window's status bar at the widths the window gets: every part
// (size, angles, temperature, the rotation hint) whole, in English and
// Japanese, on one line where the window is wide enough and on more where
// it is not.
#include <QLabel>
#include <QStatusBar>
#include <QTranslator>
#include <QtTest>
#include <memory>

#include "tests/ui/example_models.h"
#include "ui/document.h"
#include "ui/windows/diagram_window.h"

using molvex::DiagramWindow;
using molvex::Document;

class DiagramStatusTest : public QObject {
    Q_OBJECT

private slots:
    void EveryPartIsWhole_data();
    void EveryPartIsWhole();
};

void DiagramStatusTest::EveryPartIsWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("one_line");
    // 523 pixels: what a 1366-pixel screen leaves beside the main window.
    for (const char* language : {"", "ja"}) {
        const QString name =
            *language == 0 ? QStringLiteral("English") : QStringLiteral("Japanese");
        QTest::newRow(qPrintable(name + " at 523"))
            << QString::fromLatin1(language) << 523 << false;
        QTest::newRow(qPrintable(name + " at 400"))
            << QString::fromLatin1(language) << 400 << false;
        QTest::newRow(qPrintable(name + " at 1100"))
            << QString::fromLatin1(language) << 1100 << true;
    }
}

void DiagramStatusTest::EveryPartIsWhole() {
    QFETCH(QString, language);
    QFETCH(int, width);
    QFETCH(bool, one_line);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(
            QStringLiteral("molvex_") + language,
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations")));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    {
        Document document(nullptr);
        document.SetModel(molvex::ExampleModel("fe-cr-o.csv"));
        DiagramWindow window(document);
        window.resize(width, 578);
        window.ShowForModel();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();

        const QStatusBar& bar = *window.statusBar();
        QList<QRect> placed;
        QSet<int> lines;
        for (const char* name :
             {"canvasSizeLabel", "viewAnglesLabel", "temperatureLabel", "rotationHintLabel"}) {
            const auto* part = window.findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY(part != nullptr);
            QVERIFY2(!part->text().isEmpty(), name);
            const QRect at(part->mapTo(&bar, QPoint(0, 0)), part->size());
            // Whole: as wide as its text, within the bar, over no other part.
            QVERIFY2(part->width() >= part->sizeHint().width(), qPrintable(part->text()));
            QVERIFY2(bar.rect().contains(at), qPrintable(part->text()));
            for (const QRect& other : placed) QVERIFY2(!other.intersects(at), name);
            placed << at;
            lines << at.top();
        }
        QCOMPARE(lines.size() == 1, one_line);
        if (language == QStringLiteral("ja")) {
            QVERIFY(!window.findChild<QLabel*>("rotationHintLabel")->text().startsWith("Use"));
        }
    }
    if (!language.isEmpty()) QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(DiagramStatusTest)
#include "diagram_status_test.moc"
