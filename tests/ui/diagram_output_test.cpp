// The diagram leaving the program: the clipboard's three pictures, saving by
// extension (and refusing an unknown one), a failed save that keeps the old
// file, the save dialog's preset name, and printing at the page's scale onto
// a PDF printer.
#include "ui/diagram_output.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <memory>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/system_model.h"
#include "tests/ui/example_models.h"
#include "tests/ui/failed_save.h"
#include "tests/ui/scripted_prompts.h"
#include "ui/document.h"
#include "ui/widgets/diagram_view.h"
#include "ui/windows/diagram_window.h"

using molvex::Document;

namespace {

// The 3D example in a shown diagram window, whose image is the picture the
// raster outputs must repeat.
struct ShownDiagram {
    // Builds the three-axis example and shows it, so the view's image is drawn before any output
    // is taken from it.
    ShownDiagram() {
        document.SetModel(molvex::ExampleModel("fe-cr-o.csv"));
        window = std::make_unique<molvex::DiagramWindow>(document);
        window->ShowForModel();
    }
    molvex::SystemModel& Model() { return *document.Model(); }
    const QImage& Picture() { return window->View()->Image(); }

    // Declared first, so the window built on it is destroyed before it.
    Document document{nullptr};
    std::unique_ptr<molvex::DiagramWindow> window;
};

// An EMF file starts with a header record of type 1 (little-endian) whose signature " EMF" sits at
// byte offset 40. More than 44 bytes are required so that both fields are present.
bool IsMetafile(const QByteArray& bytes) {
    return bytes.size() > 44 && qFromLittleEndian<quint32>(bytes.constData()) == 1 &&
           bytes.mid(40, 4) == " EMF";
}

// Returns an empty array when the file cannot be opened, so checks on a missing file fail rather
// than crash.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class DiagramOutputTest : public QObject {
    Q_OBJECT
private slots:
    void CopyOffersMetafileSvgAndPng();
    void SavesByExtension_data();
    void SavesByExtension();
    void AFailedSaveKeepsTheOldFile_data();
    void AFailedSaveKeepsTheOldFile();
    void SaveDialogOffersTheCaption();
    void PrintScaleFillsTheTighterDirection_data();
    void PrintScaleFillsTheTighterDirection();
    void PrintsToAPdfFileAndKeepsTheWindowsCanvas();
    void LabelsLeftOutAreTheWindowsOwn();
};

void DiagramOutputTest::CopyOffersMetafileSvgAndPng() {
    ShownDiagram shown;
    // Cleared first, so any formats found below can only come from this copy.
    QGuiApplication::clipboard()->clear();
    molvex::CopyDiagramImage(nullptr, shown.document, shown.Picture());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QVERIFY(IsMetafile(data->data(QStringLiteral("image/x-emf"))));
    QSvgRenderer svg(data->data(QStringLiteral("image/svg+xml")));
    QVERIFY(svg.isValid());
    // The SVG's view box has the picture's pixel size. The PNG must match the picture pixel for
    // pixel once both are converted to RGB32, which ignores any alpha difference.
    QCOMPARE(svg.viewBox().size(), shown.Picture().size());
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32),
             shown.Picture().convertToFormat(QImage::Format_RGB32));
}

// Each row saves under one name: what is written, or the message that says
// why nothing was (a warning for a name refused, an error for a failed write).
void DiagramOutputTest::SavesByExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");  // empty: nothing may be written
    QTest::addColumn<QString>("message");
    // True where the name is accepted but writing fails, so the message is an error and not a
    // warning.
    QTest::addColumn<bool>("write_failed");
    QTest::newRow("metafile") << "d.emf" << QByteArray("EMF") << QString() << false;
    // The extension is matched without regard to case.
    QTest::newRow("metafile in capitals") << "d.EMF" << QByteArray("EMF") << QString() << false;
    QTest::newRow("bitmap") << "d.bmp" << QByteArray("BMP") << QString() << false;
    QTest::newRow("jpeg") << "d.jpg" << QByteArray("JPG") << QString() << false;
    // Both jpg and jpeg give a JPEG file.
    QTest::newRow("jpeg, long") << "d.jpeg" << QByteArray("JPG") << QString() << false;
    QTest::newRow("png") << "d.png" << QByteArray("PNG") << QString() << false;
    QTest::newRow("svg") << "d.svg" << QByteArray("SVG") << QString() << false;
    QTest::newRow("pdf") << "d.pdf" << QByteArray("PDF") << QString() << false;
    // Image types the program does not write are refused with a warning that names the file.
    QTest::newRow("windows metafile")
        << "d.wmf" << QByteArray() << "\"d.wmf\" is not known" << false;
    QTest::newRow("icon") << "d.ico" << QByteArray() << "\"d.ico\" is not known" << false;
    // A caption with no extension: the text after its last dot is not a known type, so the name is
    // refused rather than saved under an invented type.
    QTest::newRow("caption with a dot") << "Fe-Cr-O system at 298.15 K" << QByteArray()
                                        << "\"Fe-Cr-O system at 298.15 K\" is not known" << false;
    // The extension is known but the folder does not exist, so the write itself fails and an error
    // is shown.
    QTest::newRow("missing folder")
        << "missing/d.png" << QByteArray() << "cannot be written" << true;
}

void DiagramOutputTest::SavesByExtension() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QString, message);
    QFETCH(bool, write_failed);
    ShownDiagram shown;
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // No answers are scripted; the prompts record every message the save shows.
    molvex::ScriptedPrompts prompts;
    const bool saved = molvex::SaveDiagramImageAs(nullptr, shown.document, shown.Picture(), path);
    // A save succeeds exactly for the rows that name a format.
    QCOMPARE(saved, !format.isEmpty());
    if (format.isEmpty()) {
        QVERIFY(!QFile::exists(path));
        // Only one message is shown: an error for a failed write, a warning for a refused name.
        QCOMPARE(prompts.Kinds(),
                 QList<molvex::Prompted>{write_failed ? molvex::Prompted::Error
                                                      : molvex::Prompted::Warning});
        // On failure, the test output prints the message that was actually shown.
        QVERIFY2(prompts.Texts().first().contains(message), qPrintable(prompts.Texts().first()));
        return;
    }
    // A successful save shows no message at all.
    QVERIFY(prompts.Asked().isEmpty());
    const QByteArray bytes = ReadAll(path);
    if (format == "EMF") {
        QVERIFY(IsMetafile(bytes));
    } else if (format == "SVG") {
        QVERIFY(QSvgRenderer(bytes).isValid());
    } else if (format == "PDF") {
        QVERIFY(bytes.startsWith("%PDF-"));
    } else {
        // Decoded with the row's format name; every raster file has the picture's size.
        const QImage image = QImage::fromData(bytes, format.constData());
        QCOMPARE(image.size(), shown.Picture().size());
        // Lossless files are exactly the window's picture.
        if (format != "JPG") {
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                     shown.Picture().convertToFormat(QImage::Format_RGB32));
        }
    }
}

void DiagramOutputTest::AFailedSaveKeepsTheOldFile_data() {
    // Every extension the save accepts gets the shared failure rows.
    AddFailedSaveRows({"d.emf", "d.bmp", "d.jpg", "d.png", "d.svg", "d.pdf"});
}

void DiagramOutputTest::AFailedSaveKeepsTheOldFile() {
    ShownDiagram shown;
    QTemporaryDir dir;
    CheckFailedSave(dir.path(), [&shown](const QString& path) {
        return molvex::SaveDiagramImageAs(nullptr, shown.document, shown.Picture(), path);
    });
}

void DiagramOutputTest::SaveDialogOffersTheCaption() {
    ShownDiagram shown;
    QTemporaryDir dir;
    // The dialog is answered with a .png name, while the name it offers ends in .emf.
    molvex::ScriptedPrompts prompts{molvex::ChosenFile{dir.filePath("saved.png")}};
    // The folder passed in is where the dialog opens.
    molvex::SaveDiagramImage(nullptr, shown.document, shown.Picture(), dir.path());
    QCOMPARE(prompts.Kinds(), QList<molvex::Prompted>{molvex::Prompted::FileName});
    const molvex::FileQuestion& asked = prompts.Asked()[0].File;
    QCOMPARE(asked.Folder, dir.path());
    QCOMPARE(asked.OfferedName, QStringLiteral("Fe-Cr-O system at 298.15 K.emf"));
    // Each type's own extension, for a name typed without one.
    QCOMPARE(asked.Filters.size(), asked.FilterSuffixes.size());
    QCOMPARE(asked.Filters.first(), QStringLiteral("Enhanced metafiles (*.emf) (*.emf)"));
    // There are seven filters, and the last one maps to emf again, so a name typed without an
    // extension under it is saved as a metafile.
    QCOMPARE(asked.FilterSuffixes, (QStringList{"emf", "bmp", "jpg", "png", "svg", "pdf", "emf"}));
    QCOMPARE(asked.DefaultSuffix, QStringLiteral("emf"));
    // The chosen .png file is written even though .emf was offered: the file type follows the name
    // chosen.
    QCOMPARE(QImage(dir.filePath("saved.png")).size(), shown.Picture().size());
}

void DiagramOutputTest::PrintScaleFillsTheTighterDirection_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("page");
    // The canvas is the drawing area scaled by the smaller of the two page-to-area ratios, which
    // keeps its shape.
    QTest::addColumn<QSize>("canvas");
    // 4800 / 800 = 6 against 6600 / 550 = 12, so the width limits and 800 x 550 becomes 4800 x
    // 3300.
    QTest::newRow("width tighter") << QSize(800, 550) << QSize(4800, 6600) << QSize(4800, 3300);
    // 4800 / 550 = 8.73 against 6600 / 800 = 8.25, so the height limits: 550 x 8.25 = 4537.5,
    // given as 4537, by 6600.
    QTest::newRow("height tighter") << QSize(550, 800) << QSize(4800, 6600) << QSize(4537, 6600);
    // 400 / 800 = 0.5 against 400 / 600 = 0.67, so the canvas shrinks to 400 x 300 when the page
    // is smaller than the area.
    QTest::newRow("smaller page") << QSize(800, 600) << QSize(400, 400) << QSize(400, 300);
    // An area with zero width yields an invalid size rather than a scale.
    QTest::newRow("no area") << QSize(0, 550) << QSize(4800, 6600) << QSize();
}

void DiagramOutputTest::PrintScaleFillsTheTighterDirection() {
    QFETCH(QSize, area);
    QFETCH(QSize, page);
    QFETCH(QSize, canvas);
    QCOMPARE(molvex::PrintCanvasSize(area, page), canvas);
}

void DiagramOutputTest::PrintsToAPdfFileAndKeepsTheWindowsCanvas() {
    ShownDiagram shown;
    const QSize window_canvas(shown.Model().View().CanvasWidth, shown.Model().View().CanvasHeight);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    // An empty string means the print succeeded; the PDF printer writes to the file named above.
    QCOMPARE(molvex::PrintDiagramOn(shown.Model(), printer), QString());
    // Printing leaves the model's canvas size as the window set it.
    QCOMPARE(QSize(shown.Model().View().CanvasWidth, shown.Model().View().CanvasHeight),
             window_canvas);
    QVERIFY(ReadAll(dir.filePath("printed.pdf")).startsWith("%PDF-"));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Text extraction needs an external tool. Without it the test is skipped here, after the PDF
    // itself has already been checked.
    if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
    QProcess process;
    process.start(pdftotext, {dir.filePath("printed.pdf"), QStringLiteral("-")});
    // Waits at most 30 seconds for the tool to finish.
    QVERIFY(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // A phase label drawn as text must be found in the printed PDF.
    QVERIFY2(text.contains(QStringLiteral("Fe2O3")), qPrintable(text));
    // The caption, which the text extraction may break between lines.
    QVERIFY2(text.contains(QStringLiteral("Fe-Cr-O system")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("298.15 K")), qPrintable(text));
}

// The labels the point list names as left out are those of the window's
// diagram: none at the usual size, some when they are too large for their
// regions.
void DiagramOutputTest::LabelsLeftOutAreTheWindowsOwn() {
    ShownDiagram shown;
    // At the usual label size, every label fits its region.
    QCOMPARE(molvex::PhaseLabelsLeftOut(shown.Model(), shown.Picture().size()), QStringList());
    molvex::DrawingStyle style = shown.Model().Style();
    // A 72-point label size, set through the model's style, is too large for some regions.
    style.PhaseLabelFontSize = 72;
    shown.Model().SetStyle(style);
    const QStringList left_out = molvex::PhaseLabelsLeftOut(shown.Model(), shown.Picture().size());
    QVERIFY(!left_out.isEmpty());
    QStringList phases;
    for (const molvex::Phase* phase : shown.Model().DiagramPhases())
        phases << QString::fromStdString(phase->Name());
    // Each name left out must belong to a phase drawn in this diagram.
    for (const QString& phase : left_out) QVERIFY2(phases.contains(phase), qPrintable(phase));
}

QTEST_MAIN(DiagramOutputTest)
#include "diagram_output_test.moc"
