// The diagram leaving the program: the clipboard's three pictures, saving by
// extension (and refusing an unknown one), a failed save that keeps the old
// file, the save dialog's preset name, and printing at the page's scale onto
// a PDF printer.
#include "ui/diagram_output.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>
#include <memory>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/system_model.h"
#include "tests/ui/example_models.h"
#include "tests/ui/file_dialog_answer.h"
#include "tests/ui/modal_answers.h"
#include "tests/ui/output_window_support.h"
#include "ui/document.h"
#include "ui/widgets/diagram_view.h"
#include "ui/windows/diagram_window.h"

using molvex::Document;

namespace {

// The 3D example in a shown diagram window, whose image is the picture the
// raster outputs must repeat.
struct ShownDiagram {
    ShownDiagram() {
        document.SetModel(molvex::ExampleModel("fe-cr-o.csv"));
        window = std::make_unique<molvex::DiagramWindow>(document);
        window->ShowForModel();
    }
    molvex::SystemModel& Model() { return *document.Model(); }
    const QImage& Picture() { return window->View()->Image(); }

    Document document{nullptr};
    std::unique_ptr<molvex::DiagramWindow> window;
};

bool IsMetafile(const QByteArray& bytes) {
    return bytes.size() > 44 && qFromLittleEndian<quint32>(bytes.constData()) == 1 &&
           bytes.mid(40, 4) == " EMF";
}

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
};

void DiagramOutputTest::CopyOffersMetafileSvgAndPng() {
    ShownDiagram shown;
    QGuiApplication::clipboard()->clear();
    molvex::CopyDiagramImage(nullptr, shown.document, shown.Picture());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QVERIFY(IsMetafile(data->data(QStringLiteral("image/x-emf"))));
    QSvgRenderer svg(data->data(QStringLiteral("image/svg+xml")));
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBox().size(), shown.Picture().size());
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32),
             shown.Picture().convertToFormat(QImage::Format_RGB32));
}

// Each row saves under one name: what is written, or the message that says
// why nothing was.
void DiagramOutputTest::SavesByExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");  // empty: nothing may be written
    QTest::addColumn<QString>("message");
    QTest::newRow("metafile") << "d.emf" << QByteArray("EMF") << QString();
    QTest::newRow("metafile in capitals") << "d.EMF" << QByteArray("EMF") << QString();
    QTest::newRow("bitmap") << "d.bmp" << QByteArray("BMP") << QString();
    QTest::newRow("jpeg") << "d.jpg" << QByteArray("JPG") << QString();
    QTest::newRow("jpeg, long") << "d.jpeg" << QByteArray("JPG") << QString();
    QTest::newRow("png") << "d.png" << QByteArray("PNG") << QString();
    QTest::newRow("svg") << "d.svg" << QByteArray("SVG") << QString();
    QTest::newRow("pdf") << "d.pdf" << QByteArray("PDF") << QString();
    QTest::newRow("windows metafile") << "d.wmf" << QByteArray() << "\"d.wmf\" is not known";
    QTest::newRow("icon") << "d.ico" << QByteArray() << "\"d.ico\" is not known";
    QTest::newRow("caption with a dot") << "Fe-Cr-O system at 298.15 K" << QByteArray()
                                        << "\"Fe-Cr-O system at 298.15 K\" is not known";
    QTest::newRow("missing folder") << "missing/d.png" << QByteArray() << "cannot be written";
}

void DiagramOutputTest::SavesByExtension() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QString, message);
    ShownDiagram shown;
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    ModalAnswers answers;
    const bool saved = molvex::SaveDiagramImageAs(nullptr, shown.document, shown.Picture(), path);
    QCOMPARE(saved, !format.isEmpty());
    if (format.isEmpty()) {
        QVERIFY(!QFile::exists(path));
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY2(answers.messages.first().contains(message), qPrintable(answers.messages.first()));
        return;
    }
    QVERIFY(answers.messages.isEmpty());
    const QByteArray bytes = ReadAll(path);
    if (format == "EMF") {
        QVERIFY(IsMetafile(bytes));
    } else if (format == "SVG") {
        QVERIFY(QSvgRenderer(bytes).isValid());
    } else if (format == "PDF") {
        QVERIFY(bytes.startsWith("%PDF-"));
    } else {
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
    QString offered;
    // Answers the dialog: notes the name it offers, then saves as a PNG.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        AnswerFileDialog(*dialog, dir.filePath("saved.png"));
    });
    molvex::SaveDiagramImage(nullptr, shown.document, shown.Picture());
    QCOMPARE(offered, QStringLiteral("Fe-Cr-O system at 298.15 K.emf"));
    QCOMPARE(QImage(dir.filePath("saved.png")).size(), shown.Picture().size());
}

void DiagramOutputTest::PrintScaleFillsTheTighterDirection_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("canvas");
    QTest::newRow("width tighter") << QSize(800, 550) << QSize(4800, 6600) << QSize(4800, 3300);
    QTest::newRow("height tighter") << QSize(550, 800) << QSize(4800, 6600) << QSize(4537, 6600);
    QTest::newRow("smaller page") << QSize(800, 600) << QSize(400, 400) << QSize(400, 300);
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
    QCOMPARE(molvex::PrintDiagramOn(shown.Model(), printer), QString());
    QCOMPARE(QSize(shown.Model().View().CanvasWidth, shown.Model().View().CanvasHeight),
             window_canvas);
    QVERIFY(ReadAll(dir.filePath("printed.pdf")).startsWith("%PDF-"));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
    QProcess process;
    process.start(pdftotext, {dir.filePath("printed.pdf"), QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("Fe2O3")), qPrintable(text));
    // The caption, which the text extraction may break between lines.
    QVERIFY2(text.contains(QStringLiteral("Fe-Cr-O system")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("298.15 K")), qPrintable(text));
}

QTEST_MAIN(DiagramOutputTest)
#include "diagram_output_test.moc"
