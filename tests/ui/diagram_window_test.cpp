// The diagram window driven headless: its canvas and status bar, the
// rotations by key, wheel and drag, the context menu, closing, and that it
// draws only when the document changes.
#include "ui/windows/diagram_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTranslator>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/system_model.h"
#include "tests/ui/example_models.h"
#include "tests/ui/marking_translator.h"
#include "ui/document.h"
#include "ui/widgets/diagram_view.h"
#include "ui/windows/window_placement.h"

using molvex::DiagramWindow;
using molvex::Document;
using molvex::OutputCommand;
using molvex::ViewPlane;

namespace {

// Dimension 2 maps to the two-axis example; any other value maps to the three-axis one.
const char* ExampleOf(int dimension) { return dimension == 2 ? "fe-o.csv" : "fe-cr-o.csv"; }

// A document holding an example and a shown diagram window on it.
struct ShownWindow {
    // Loads the example into the document before building the window, then shows it so the view
    // holds a drawn image.
    explicit ShownWindow(int dimension) {
        document.SetModel(molvex::ExampleModel(ExampleOf(dimension)));
        window = std::make_unique<DiagramWindow>(document);
        window->ShowForModel();
    }
    molvex::SystemModel& Model() { return *document.Model(); }
    molvex::DiagramView& View() { return *window->View(); }
    // Returns the text of the status-bar label with the given object name.
    QString StatusPart(const char* name) {
        return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // Changes whenever anything paints into the view's image.
    qint64 ImageKey() { return View().Image().cacheKey(); }

    // Declared before the window, which is therefore destroyed first.
    Document document{nullptr};
    std::unique_ptr<DiagramWindow> window;
};

}  // namespace

class DiagramWindowTest : public QObject {
    Q_OBJECT
private slots:
    void ExamplesLoad();
    void FrameAndStatusBar();
    void CanvasIsTheDrawingAreaPlusOne();
    void KeysAndWheelTurnTheView_data();
    void KeysAndWheelTurnTheView();
    void DragTurnsOnlyWhatTheDiagramHas_data();
    void DragTurnsOnlyWhatTheDiagramHas();
    void ContextMenuFollowsTheAxes_data();
    void ContextMenuFollowsTheAxes();
    void ClosingAsksToGoBackAndStays();
    void DrawsOnlyWhenTheDocumentChanges();
    void FollowsTheDocumentsModel();
    void LanguageChangeRetranslatesAtOnce();
    void OpensBesideTheMainWindowOnScreen_data();
    void OpensBesideTheMainWindowOnScreen();
    void TheMainWindowLeavesRoomBesideIt_data();
    void TheMainWindowLeavesRoomBesideIt();
};

// Both examples must load, since every other test builds its window on one of them.
void DiagramWindowTest::ExamplesLoad() {
    QVERIFY(molvex::ExampleModel(ExampleOf(2)) != nullptr);
    QVERIFY(molvex::ExampleModel(ExampleOf(3)) != nullptr);
}

// A window on an empty document already has its title, size and minimum size, and is a top-level
// window.
void DiagramWindowTest::FrameAndStatusBar() {
    Document document(nullptr);
    DiagramWindow window(document);
    QCOMPARE(window.windowTitle(), QStringLiteral("Molvex"));
    QCOMPARE(window.size(), QSize(792, 578));
    QCOMPARE(window.minimumSize(), QSize(300, 260));
    QVERIFY(window.isWindow());

    document.SetModel(molvex::ExampleModel(ExampleOf(3)));
    // With the three-axis model shown, the view has a diagram and the status bar shows the default
    // angles, azimuth 45 and elevation 30.
    window.ShowForModel();
    QVERIFY(window.isVisible());
    QVERIFY(window.View()->HasDiagram());
    auto* status = window.statusBar();
    // The status bar and the view both carry names for screen readers.
    QVERIFY(!status->accessibleName().isEmpty());
    QVERIFY(!window.View()->accessibleName().isEmpty());
    QCOMPARE(window.findChild<QLabel*>("viewAnglesLabel")->text(),
             QStringLiteral("Azimuth: 45, Elevation: 30"));
    QCOMPARE(window.findChild<QLabel*>("rotationHintLabel")->text(),
             QStringLiteral("Use arrow keys or mouse wheel to rotate the diagram."));
}

// The canvas is one pixel larger than the view in each direction: a 400 x 300 view gives a 401 x
// 301 canvas in the status bar, in the model and in the image.
void DiagramWindowTest::CanvasIsTheDrawingAreaPlusOne() {
    ShownWindow shown(3);
    DiagramWindow& window = *shown.window;
    // The status bar may take another line at the new width, which changes
    // the frame around the view: resized again until the frame stays.
    for (int attempt = 0; attempt < 3 && shown.View().size() != QSize(400, 300); ++attempt) {
        // Each try resizes the window to the wanted view size plus the current frame (window size
        // less view size). There are up to three tries with 50 ms waits, and QTRY_COMPARE then
        // waits longer.
        window.resize(QSize(400, 300) + window.size() - shown.View().size());
        QTest::qWait(50);
    }
    QTRY_COMPARE(shown.View().size(), QSize(400, 300));
    QCOMPARE(shown.StatusPart("canvasSizeLabel"), QStringLiteral("Width: 401, Height: 301"));
    QCOMPARE(shown.Model().View().CanvasWidth, 401);
    QCOMPARE(shown.Model().View().CanvasHeight, 301);
    QCOMPARE(shown.View().Image().size(), QSize(401, 301));
}

// Each row turns the view once, by key or wheel, from the default angles
// (45/30 in 3D, 270/90 seen from above in 2D).
void DiagramWindowTest::KeysAndWheelTurnTheView_data() {
    // Three-axis rows start at azimuth 45 and elevation 30; two-axis rows start at 270 and 90.
    QTest::addColumn<int>("dimension");
    QTest::addColumn<bool>("wheel");
    // Holds a key code for key rows, or the wheel's vertical angle delta for wheel rows, where 120
    // is one notch forward and -120 one notch back.
    QTest::addColumn<int>("key_or_delta");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("azimuth_turn");
    QTest::addColumn<int>("elevation_turn");
    const Qt::KeyboardModifiers none, alt(Qt::AltModifier), ctrl(Qt::ControlModifier);
    const Qt::KeyboardModifiers ctrl_alt = ctrl | alt;
    // Arrow keys turn by 5 degrees, or by 1 with Alt; Left raises the azimuth and Right lowers it.
    QTest::newRow("left") << 3 << false << int(Qt::Key_Left) << none << 5 << 0;
    QTest::newRow("alt left") << 3 << false << int(Qt::Key_Left) << alt << 1 << 0;
    QTest::newRow("right") << 3 << false << int(Qt::Key_Right) << none << -5 << 0;
    QTest::newRow("alt right") << 3 << false << int(Qt::Key_Right) << alt << -1 << 0;
    // Up lowers the elevation and Down raises it.
    QTest::newRow("up") << 3 << false << int(Qt::Key_Up) << none << 0 << -5;
    QTest::newRow("alt up") << 3 << false << int(Qt::Key_Up) << alt << 0 << -1;
    QTest::newRow("down") << 3 << false << int(Qt::Key_Down) << none << 0 << 5;
    QTest::newRow("alt down") << 3 << false << int(Qt::Key_Down) << alt << 0 << 1;
    // The plain wheel turns the elevation, and turning it forward lowers the elevation as Up does.
    QTest::newRow("wheel forward") << 3 << true << 120 << none << 0 << -5;
    QTest::newRow("wheel back") << 3 << true << -120 << none << 0 << 5;
    QTest::newRow("alt wheel forward") << 3 << true << 120 << alt << 0 << -1;
    // With Ctrl the wheel turns the azimuth instead, and turning it forward lowers the azimuth;
    // Alt again makes the step 1.
    QTest::newRow("ctrl wheel forward") << 3 << true << 120 << ctrl << -5 << 0;
    QTest::newRow("ctrl wheel back") << 3 << true << -120 << ctrl << 5 << 0;
    QTest::newRow("ctrl alt wheel back") << 3 << true << -120 << ctrl_alt << 1 << 0;
    QTest::newRow("2D left") << 2 << false << int(Qt::Key_Left) << none << 5 << 0;
    QTest::newRow("2D alt right") << 2 << false << int(Qt::Key_Right) << alt << -1 << 0;
    // A two-axis diagram keeps its elevation: Up, Down and the plain wheel turn nothing, while
    // Left, Right and the Ctrl wheel still turn the azimuth.
    QTest::newRow("2D up") << 2 << false << int(Qt::Key_Up) << none << 0 << 0;
    QTest::newRow("2D down") << 2 << false << int(Qt::Key_Down) << none << 0 << 0;
    QTest::newRow("2D wheel forward") << 2 << true << 120 << none << 0 << 0;
    QTest::newRow("2D wheel back") << 2 << true << -120 << none << 0 << 0;
    QTest::newRow("2D ctrl wheel forward") << 2 << true << 120 << ctrl << -5 << 0;
    QTest::newRow("2D ctrl wheel back") << 2 << true << -120 << ctrl << 5 << 0;
}

void DiagramWindowTest::KeysAndWheelTurnTheView() {
    QFETCH(int, dimension);
    QFETCH(bool, wheel);
    QFETCH(int, key_or_delta);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, azimuth_turn);
    QFETCH(int, elevation_turn);
    ShownWindow shown(dimension);
    const int azimuth = shown.Model().View().Azimuth;
    const int elevation = shown.Model().View().Elevation;
    // Confirms the starting azimuth that the rows' turns are counted from.
    QCOMPARE(azimuth, dimension == 2 ? 270 : 45);
    // The spy and the image key are taken before the input, so they see only what the input
    // causes.
    QSignalSpy changes(&shown.document, &Document::Changed);
    const qint64 image_key = shown.ImageKey();

    if (wheel) {
        // The view leaves the wheel to its window; a wheel event that is not
        // the platform's goes to its receiver only, so it is sent there.
        const QPointF position = shown.View().mapTo(shown.window.get(), QPointF(50, 50));
        // The event has no pixel delta and only a vertical angle delta; the final false marks the
        // delta as not inverted.
        QWheelEvent event(position, shown.window->mapToGlobal(position), QPoint(),
                          QPoint(0, key_or_delta), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(shown.window.get(), &event);
    } else {
        // Keys go to the window, which turns the view.
        QTest::keyClick(shown.window.get(), Qt::Key(key_or_delta), modifiers);
    }

    // Adding 360 keeps the sum non-negative before the remainder: an azimuth of 0 turned by -5
    // gives 355, and 45 + 5 gives 50. Elevation is compared without wrapping.
    const int new_azimuth = (azimuth + azimuth_turn + 360) % 360;
    QCOMPARE(shown.Model().View().Azimuth, new_azimuth);
    QCOMPARE(shown.Model().View().Elevation, elevation + elevation_turn);
    // A turn is one change of the document, drawn and shown in the status
    // bar; no turn draws nothing.
    const bool turned = azimuth_turn != 0 || elevation_turn != 0;
    QCOMPARE(changes.count(), turned ? 1 : 0);
    // The image's cache key changes only if the view drew again.
    QCOMPARE(shown.ImageKey() != image_key, turned);
    QCOMPARE(shown.StatusPart("viewAnglesLabel"), QStringLiteral("Azimuth: %1, Elevation: %2")
                                                      .arg(new_azimuth)
                                                      .arg(elevation + elevation_turn));
}

void DiagramWindowTest::DragTurnsOnlyWhatTheDiagramHas_data() {
    QTest::addColumn<int>("dimension");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("azimuth_turns");
    QTest::addColumn<bool>("elevation_turns");
    // A drag across turns only the azimuth, in both dimensions.
    QTest::newRow("3D across") << 3 << QPoint(30, 0) << true << false;
    // A drag down turns the elevation in three axes; in two axes it turns nothing.
    QTest::newRow("3D down") << 3 << QPoint(0, 30) << false << true;
    QTest::newRow("2D across") << 2 << QPoint(30, 0) << true << false;
    QTest::newRow("2D down") << 2 << QPoint(0, 30) << false << false;
}

void DiagramWindowTest::DragTurnsOnlyWhatTheDiagramHas() {
    QFETCH(int, dimension);
    QFETCH(QPoint, move);
    QFETCH(bool, azimuth_turns);
    QFETCH(bool, elevation_turns);
    ShownWindow shown(dimension);
    const int azimuth = shown.Model().View().Azimuth;
    const int elevation = shown.Model().View().Elevation;
    QSignalSpy changes(&shown.document, &Document::Changed);
    // The press, move and release all happen inside the view, starting at (200, 200).
    const QPoint start(200, 200);

    QTest::mousePress(&shown.View(), Qt::LeftButton, {}, start);
    QTest::mouseMove(&shown.View(), start + move);
    QTest::mouseRelease(&shown.View(), Qt::LeftButton, {}, start + move);

    // Only whether each angle changed is checked, not by how much.
    QCOMPARE(shown.Model().View().Azimuth != azimuth, azimuth_turns);
    QCOMPARE(shown.Model().View().Elevation != elevation, elevation_turns);
    // A move that turns the view is one change of the document; one that
    // turns nothing (down, in a flat diagram) is none.
    QCOMPARE(changes.count(), azimuth_turns || elevation_turns ? 1 : 0);
    QCOMPARE(shown.StatusPart("viewAnglesLabel"), QStringLiteral("Azimuth: %1, Elevation: %2")
                                                      .arg(shown.Model().View().Azimuth)
                                                      .arg(shown.Model().View().Elevation));
}

void DiagramWindowTest::ContextMenuFollowsTheAxes_data() {
    QTest::addColumn<int>("dimension");
    QTest::addColumn<QStringList>("view_items");
    // There is one view item per pair of axes: one for two axes, three for three axes.
    QTest::newRow("2D") << 2 << QStringList{"Show log a(O2) - mu(Fe) diagram"};
    QTest::newRow("3D") << 3
                        << QStringList{"Show mu(Cr) - mu(Fe) diagram",
                                       "Show log a(O2) - mu(Fe) diagram",
                                       "Show log a(O2) - mu(Cr) diagram"};
}

void DiagramWindowTest::ContextMenuFollowsTheAxes() {
    QFETCH(int, dimension);
    QFETCH(QStringList, view_items);
    ShownWindow shown(dimension);
    const int azimuth = shown.Model().View().Azimuth;

    // A right click opens the window's context menu; QTRY waits until the menu is visible.
    QTest::mouseClick(&shown.View(), Qt::RightButton, {}, QPoint(100, 80));
    QMenu* menu = shown.window->ContextMenu();
    QTRY_VERIFY(menu->isVisible());
    // A right click starts no drag.
    QTest::mouseMove(&shown.View(), QPoint(180, 80));
    QCOMPARE(shown.Model().View().Azimuth, azimuth);

    QStringList items;
    QList<QAction*> view_actions;
    // Only visible actions are collected, with separators written as "-", and every one must be
    // enabled.
    for (QAction* action : menu->actions()) {
        if (!action->isVisible()) continue;
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QVERIFY(action->isEnabled());
        // The first visible actions are the view items, as the expected list below puts them
        // first.
        if (view_actions.size() < view_items.size()) view_actions << action;
    }
    const QStringList expected = view_items + QStringList{"-",
                                                          "Copy image (&C)",
                                                          "Save image (&S)",
                                                          "Print image (&P)",
                                                          "-",
                                                          "Show equilibrium point list (&E)",
                                                          "Show drawing conditions (&D)",
                                                          "-",
                                                          "Options (&O)"};
    // The view items are followed by the output, list and options groups, divided by separators.
    QCOMPARE(items, expected);
    // Each view item asks for its plane.
    QSignalSpy requests(shown.window.get(), &DiagramWindow::ViewPlaneRequested);
    for (QAction* action : view_actions) action->trigger();
    QCOMPARE(requests.count(), view_items.size());
    for (int i = 0; i < requests.count(); ++i)
        QCOMPARE(requests.at(i).at(0).value<ViewPlane>(), ViewPlane(i));
    menu->close();
}

void DiagramWindowTest::ClosingAsksToGoBackAndStays() {
    ShownWindow shown(3);
    QSignalSpy back(shown.window.get(), &DiagramWindow::BackRequested);
    // close() returns false: the window refuses to close, asks once to go back, and stays visible.
    QVERIFY(!shown.window->close());
    QCOMPARE(back.count(), 1);
    QVERIFY(shown.window->isVisible());

    // Ctrl+C and the menu's output items ask the main window for their command.
    QSignalSpy output(shown.window.get(), &DiagramWindow::OutputRequested);
    QTest::keyClick(shown.window.get(), Qt::Key_C, Qt::ControlModifier);
    // C without Ctrl requests nothing, which the count below shows: one request for Ctrl+C plus
    // one per action.
    QTest::keyClick(shown.window.get(), Qt::Key_C);
    const std::pair<const char*, OutputCommand> items[] = {
        {"copyImageAction", OutputCommand::CopyImage},
        {"saveImageAction", OutputCommand::SaveImage},
        {"printImageAction", OutputCommand::PrintImage},
        {"showPointListAction", OutputCommand::ShowPointList},
        {"showConditionsAction", OutputCommand::ShowConditions},
        {"optionsAction", OutputCommand::ShowOptions},
    };
    // Each named action must be enabled and, when triggered, must request its command, in the
    // list's order.
    for (const auto& [name, command] : items) {
        auto* action = shown.window->findChild<QAction*>(name);
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
    }
    QCOMPARE(output.count(), 1 + static_cast<int>(std::size(items)));
    QCOMPARE(output.at(0).at(0).value<OutputCommand>(), OutputCommand::CopyImage);
    for (std::size_t i = 0; i < std::size(items); ++i) {
        QCOMPARE(output.at(static_cast<int>(i) + 1).at(0).value<OutputCommand>(), items[i].second);
    }
}

void DiagramWindowTest::DrawsOnlyWhenTheDocumentChanges() {
    ShownWindow shown(3);
    DiagramWindow& window = *shown.window;
    // Waits until the window is on screen, so its first drawing is done before the image key is
    // taken.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qint64 image_key = shown.ImageKey();

    // Painting, covering and uncovering only copy the image.
    window.repaint();
    shown.View().repaint();
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    // Repainting, hiding and showing again reuse the drawn image, so its cache key is unchanged.
    QCOMPARE(shown.ImageKey(), image_key);

    // Changing the azimuth through the document draws again at once while the window is visible.
    shown.document.Edit([](molvex::SystemModel& model) { model.SetAzimuth(80); });
    QVERIFY(shown.ImageKey() != image_key);

    // Hidden, the window waits until it is shown for the model again.
    window.hide();
    // The key is taken after hiding, so the check below sees only what the edit causes.
    const qint64 hidden_key = shown.ImageKey();
    shown.document.Edit([](molvex::SystemModel& model) { model.SetAzimuth(100); });
    // While hidden, the edit draws nothing.
    QCOMPARE(shown.ImageKey(), hidden_key);
    // ShowForModel draws the pending change, and the status bar shows the azimuth set while
    // hidden.
    window.ShowForModel();
    QVERIFY(shown.ImageKey() != hidden_key);
    QCOMPARE(shown.StatusPart("viewAnglesLabel"), QStringLiteral("Azimuth: 100, Elevation: 30"));
}

// The window never draws a model the document has dropped, and draws the
// one it holds when shown.
void DiagramWindowTest::FollowsTheDocumentsModel() {
    ShownWindow shown(3);
    DiagramWindow& window = *shown.window;
    // The window is hidden while the document drops its model.
    window.hide();
    shown.document.SetModel(nullptr);
    // The window is shown with show, not ShowForModel. It still follows resizes, with its canvas
    // size tracking the view plus one pixel, but with no model it shows no angles.
    window.show();
    window.resize(window.size() + QSize(20, 10));
    QTRY_COMPARE(shown.StatusPart("canvasSizeLabel"), QStringLiteral("Width: %1, Height: %2")
                                                          .arg(shown.View().width() + 1)
                                                          .arg(shown.View().height() + 1));
    QCOMPARE(shown.StatusPart("viewAnglesLabel"), QString());

    window.hide();
    // A two-axis model loaded while hidden is drawn once ShowForModel runs, with its default
    // angles 270 and 90.
    shown.document.SetModel(molvex::ExampleModel(ExampleOf(2)));
    window.ShowForModel();
    QVERIFY(shown.View().HasDiagram());
    QCOMPARE(shown.StatusPart("viewAnglesLabel"), QStringLiteral("Azimuth: 270, Elevation: 90"));
    // The context menu is built for the new model, so its first view item names that model's axes.
    QTest::mouseClick(&shown.View(), Qt::RightButton, {}, QPoint(100, 80));
    QCOMPARE(window.findChild<QAction*>("showXyAction")->text(),
             QStringLiteral("Show log a(O2) - mu(Fe) diagram"));
    window.ContextMenu()->close();
}

void DiagramWindowTest::LanguageChangeRetranslatesAtOnce() {
    ShownWindow shown(3);
    // The expected texts below show that this translator wraps each translated piece in brackets.
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Installing a translator posts language-change events; delivering them here retranslates the
    // window without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const QString status = shown.StatusPart("canvasSizeLabel");
    const QString angles = shown.StatusPart("viewAnglesLabel");
    const QString hint = shown.StatusPart("rotationHintLabel");
    const QString copy = shown.window->findChild<QAction*>("copyImageAction")->text();
    // The texts are read while the translator is installed. It is then removed and the English
    // texts restored before the comparisons.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    // Only the words are compared exactly; the numbers in the size label depend on the window's
    // size.
    QVERIFY2(status.startsWith("[Width]: ") && status.contains(", [Height]: "), qPrintable(status));
    QCOMPARE(angles, QStringLiteral("[Azimuth]: 45, [Elevation]: 30"));
    QCOMPARE(hint, QStringLiteral("[Use arrow keys or mouse wheel to rotate the diagram.]"));
    QCOMPARE(copy, QStringLiteral("[Copy image (&C)]"));
    // The menu's view items are captioned in the language of the moment.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The menu is built at the click, so its items take the translator installed at that moment.
    QTest::mouseClick(&shown.View(), Qt::RightButton, {}, QPoint(100, 80));
    const QString view_item = shown.window->findChild<QAction*>("showXyAction")->text();
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    shown.window->ContextMenu()->close();
    // Only the words around the axis names are translated, not the axis names themselves.
    QCOMPARE(view_item, QStringLiteral("[Show ]mu(Cr) - mu(Fe)[ diagram]"));
    // Once the translator is removed, the status bar is English again.
    QCOMPARE(shown.StatusPart("rotationHintLabel"),
             QStringLiteral("Use arrow keys or mouse wheel to rotate the diagram."));
}

void DiagramWindowTest::OpensBesideTheMainWindowOnScreen_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("main_frame");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QRect>("placed");
    // The laptop screen is used by most rows; the least width passed below is 400.
    const QRect laptop(0, 0, 1366, 740);  // 1366 x 768 less a panel
    const QSize diagram(800, 600);
    // The main window ends at x 800, leaving 1120 pixels on the right, enough for the full 800 x
    // 600 placed at the main window's top.
    QTest::newRow("room on the right") << QRect(0, 0, 1920, 1050) << QRect(100, 50, 700, 650)
                                       << diagram << QRect(800, 50, 800, 600);
    // Only 220 pixels lie right of x 1700 but 1000 lie on the left, so the window ends at the main
    // window's left edge: x = 1000 - 800 = 200.
    QTest::newRow("room only on the left") << QRect(0, 0, 1920, 1050) << QRect(1000, 50, 700, 650)
                                           << diagram << QRect(200, 50, 800, 600);
    // Only 666 pixels lie right of x 700, so the window takes that width rather than the full 800.
    QTest::newRow("narrower on the right side")
        << laptop << QRect(0, 0, 700, 740) << diagram << QRect(700, 0, 666, 600);
    // 500 pixels on the left against 166 on the right: the window goes on the wider side, at its
    // full 500.
    QTest::newRow("the wider side when both are short")
        << laptop << QRect(500, 0, 700, 700) << diagram << QRect(0, 0, 500, 600);
    // 300 pixels on the left and 266 on the right are both under the least width of 400. The wider
    // left side is widened to 400 from the screen edge, overlapping the main window by 100.
    QTest::newRow("the least width covers the main window's inner edge")
        << laptop << QRect(300, 0, 800, 700) << diagram << QRect(0, 0, 400, 600);
    // Placed at the main window's top, y 500, a 600-pixel window would pass the screen's bottom at
    // 740, so it rises to 740 - 600 = 140.
    QTest::newRow("a low main window keeps the window on screen")
        << laptop << QRect(0, 500, 700, 240) << diagram << QRect(700, 140, 666, 600);
    // A height of 900 is cut to the screen's 740, at its top; the width of 700 fits the 766 pixels
    // on the right.
    QTest::newRow("taller than the screen")
        << laptop << QRect(0, 0, 600, 700) << QSize(700, 900) << QRect(600, 0, 700, 740);
    // The main window's right edge at x 500 leaves 866 pixels, and its top at y -30 is clamped to
    // the screen's top, 0.
    QTest::newRow("a main window partly off screen")
        << laptop << QRect(-200, -30, 700, 700) << diagram << QRect(500, 0, 800, 600);
    // The screen runs from x 1366 to 2646, so right of the main window's edge at 2000 lie 646
    // pixels, taken whole, at y 40.
    QTest::newRow("a screen that does not start at 0")
        << QRect(1366, 20, 1280, 1004) << QRect(1400, 40, 600, 700) << diagram
        << QRect(2000, 40, 646, 600);
}

void DiagramWindowTest::OpensBesideTheMainWindowOnScreen() {
    QFETCH(QRect, screen);
    QFETCH(QRect, main_frame);
    QFETCH(QSize, wanted);
    QFETCH(QRect, placed);
    // 400 is the least width the placed window may have.
    const QRect frame = molvex::PlaceBeside(screen, main_frame, wanted, 400);
    QCOMPARE(frame, placed);
    // In every case, the window lies wholly on the screen.
    QVERIFY(screen.contains(frame));
}

void DiagramWindowTest::TheMainWindowLeavesRoomBesideIt_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("main");
    QTest::addColumn<QPoint>("start");
    const QSize main(840, 700);
    // 840 + 800 = 1640 fits in 1920, so the pair is centred: x = (1920 - 1640) / 2 = 140 and y =
    // (1050 - 700) / 2 = 175.
    QTest::newRow("both fit: centred as a pair")
        << QRect(0, 0, 1920, 1050) << main << QPoint(140, 175);
    // 1640 does not fit in 1366, so the main window goes to x 0 while staying centred in height:
    // (740 - 700) / 2 = 20.
    QTest::newRow("too narrow: at the left edge")
        << QRect(0, 0, 1366, 740) << main << QPoint(0, 20);
    // A screen 600 high cannot hold 700, so the main window goes to the top, and to x 0 since 1640
    // exceeds 1024.
    QTest::newRow("lower than the main window: at the top")
        << QRect(0, 0, 1024, 600) << main << QPoint(0, 0);
    // The same centring as the first row, offset by the screen's origin: 1920 + 140 and 30 + 175.
    QTest::newRow("a second screen") << QRect(1920, 30, 1920, 1050) << main << QPoint(2060, 205);
}

void DiagramWindowTest::TheMainWindowLeavesRoomBesideIt() {
    QFETCH(QRect, screen);
    QFETCH(QSize, main);
    QFETCH(QPoint, start);
    const QPoint placed = molvex::PairStart(screen, main, QSize(800, 600));
    QCOMPARE(placed, start);
    // The diagram window placed beside it then keeps its width where the screen has it.
    const QRect beside = molvex::PlaceBeside(screen, QRect(placed, main), QSize(800, 600), 400);
    QVERIFY(screen.contains(beside));
    // The window placed beside may overlap the main window only when the screen is narrower than
    // the main window plus the 400 minimum, as in the 1024-wide row.
    QVERIFY(!beside.intersects(QRect(placed, main)) || screen.width() < main.width() + 400);
}

QTEST_MAIN(DiagramWindowTest)
#include "diagram_window_test.moc"
