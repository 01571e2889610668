#include "support/main/test_main.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/sales_scripts/canvas/flow_layout.h"
#include "features/sales_scripts/canvas/sales_script_flow_canvas.h"
#include "features/sales_scripts/canvas/step_node_item.h"
#include "support/http/client_fixture.h"

#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::sales_scripts;

namespace {

SalesScriptStepDto canvasStep(const QString& id, qint64 x, qint64 y, QList<SalesScriptReplyDto> replies = {}) {
    SalesScriptStepDto step;
    if (!id.isEmpty())
        step.id = id;
    step.title = id;
    step.positionX = x;
    step.positionY = y;
    step.replies = std::move(replies);
    return step;
}

SalesScriptReplyDto leadsTo(const QString& next, bool deadEnd = false) {
    SalesScriptReplyDto reply;
    if (!next.isEmpty())
        reply.nextStepId = next;
    reply.deadEnd = deadEnd;
    return reply;
}

using Places = QList<QPoint>;

}  // namespace

Q_DECLARE_METATYPE(QList<kavsar::sales_scripts::SalesScriptStepDto>)

// Where the cards stand, how the view is fitted, which replies draw arrows, and the canvas's
// own reports of taps and drags.
class TestSalesScriptCanvas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ShellFixture>(); }

    void places_data() {
        QTest::addColumn<QList<SalesScriptStepDto>>("steps");
        QTest::addColumn<Places>("shown");
        QTest::newRow("four unplaced steps on the grid, pulled to the margin")
            << QList<SalesScriptStepDto>{canvasStep("a", 0, 0), canvasStep("b", 0, 0), canvasStep("c", 0, 0),
                                         canvasStep("d", 0, 0)}
            << Places{{44, 44}, {424, 44}, {804, 44}, {44, 274}};
        QTest::newRow("a stored x keeps its x and takes the grid row")
            << QList<SalesScriptStepDto>{canvasStep("a", 30, 0), canvasStep("b", 500, 0)}
            << Places{{30, 44}, {500, 44}};
        QTest::newRow("moved up only") << QList<SalesScriptStepDto>{canvasStep("a", 10, 500), canvasStep("b", 600, 800)}
                                       << Places{{10, 44}, {600, 344}};
        QTest::newRow("never pushed away from the origin")
            << QList<SalesScriptStepDto>{canvasStep("a", 20, 30)} << Places{{20, 30}};
    }
    void places() {
        QFETCH(QList<SalesScriptStepDto>, steps);
        QFETCH(Places, shown);
        const QList<SalesScriptStepDto> display = withFallbackPositions(steps);
        Places places;
        for (const SalesScriptStepDto& step : display)
            places.push_back(QPoint(int(step.positionX), int(step.positionY)));
        QCOMPARE(places, shown);
    }

    void fit_data() {
        QTest::addColumn<QSizeF>("viewport");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("shift");
        // Bounds (44, 44) to (1104, 494): 1060 × 450 units.
        QTest::newRow("roomy view: never enlarged past 1") << QSizeF(2000, 1000) << 1.0 << QPointF(426, 231);
        QTest::newRow("narrow view: shrunk to fit") << QSizeF(574, 600) << 0.5 << QPointF(0, 165.5);
        QTest::newRow("tiny view: held at the least zoom") << QSizeF(100, 100) << kMinZoom
                                                           << QPointF(100 / 2.0 - 530 * kMinZoom - 44 * kMinZoom,
                                                                      50 - 225 * kMinZoom - 44 * kMinZoom);
    }
    void fit() {
        QFETCH(QSizeF, viewport);
        QFETCH(double, scale);
        QFETCH(QPointF, shift);
        const FlowBounds bounds{44, 44, 1104, 494};
        const std::optional<QTransform> transform = fitTransform(bounds, viewport);
        QVERIFY(transform);
        QCOMPARE(transform->m11(), scale);
        QCOMPARE(transform->m22(), scale);
        QCOMPARE(QPointF(transform->dx(), transform->dy()), shift);
        QVERIFY(!fitTransform(bounds, QSizeF(0, 300)));
    }

    void arrows() {
        const QList<SalesScriptStepDto> steps{
            canvasStep("a", 100, 100, {leadsTo("b"), leadsTo("b"), leadsTo("missing"), leadsTo({}, true)}),
            canvasStep("b", 600, 300, {leadsTo("b", true), leadsTo("")}),
            canvasStep({}, 900, 100, {leadsTo("a")}),
        };
        const QList<FlowArrow> drawn = arrowsFor(steps);
        // Two to "b" drawn over each other, "b"'s loop back to itself, the id-less step's arrow to "a".
        QCOMPARE(drawn.size(), 4);
        QCOMPARE(drawn[0].start, QPointF(400, 180));
        QCOMPARE(drawn[0].end, QPointF(600, 380));
        QCOMPARE(drawn[2].start, QPointF(900, 380));
        QCOMPARE(drawn[2].end, QPointF(600, 380));
        QCOMPARE(fitSignature(steps), QStringLiteral("a:100:100|b:600:300|null:900:100"));
    }

    void arrowsAreDrawnOnScreenAndInARenderedImage() {
        SalesScriptFlowCanvas canvas(*m_fixture->tr);
        canvas.resize(900, 600);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        // "c" holds the plane's extent, so the view keeps its fit while "b" moves.
        QList<SalesScriptStepDto> steps{canvasStep("a", 100, 100, {leadsTo("b")}), canvasStep("b", 700, 100),
                                        canvasStep("c", 100, 700)};
        canvas.setSteps(steps, std::nullopt);
        QTRY_VERIFY(canvas.view()->transform().m11() < 1.0);
        QGraphicsView* view = canvas.view();
        const QColor background = view->backgroundBrush().color();
        // The middle of the arrow from "a" to "b", as the view shows it now.
        const auto middle = [&] {
            const SalesScriptStepDto& from = canvas.displaySteps()[0];
            const SalesScriptStepDto& to = canvas.displaySteps()[1];
            const QPointF start(double(from.positionX) + kCardWidth, double(from.positionY) + kArrowAnchorY);
            const QPointF end(double(to.positionX), double(to.positionY) + kArrowAnchorY);
            return view->mapFromScene((start + end) / 2);
        };
        // Drawn when a pixel at the point, or one beside it, is not the background.
        const auto drawnAt = [&](const QImage& image, QPoint at) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (image.pixelColor(at + QPoint(0, dy)) != background)
                    return true;
            }
            return false;
        };
        const auto rendered = [&] {
            QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            view->render(&painter);
            return image;
        };
        const QPoint before = middle();
        QVERIFY(drawnAt(view->viewport()->grab().toImage(), before));
        QVERIFY(drawnAt(rendered(), before));

        // Dragged down, the arrow follows "b" and leaves nothing behind in either picture.
        steps[1].positionY += 200;
        canvas.setSteps(steps, std::nullopt);
        QCoreApplication::processEvents();
        const QPoint after = middle();
        QVERIFY(std::abs(after.y() - before.y()) > 10);
        const QImage screen = view->viewport()->grab().toImage();
        QVERIFY(drawnAt(screen, after));
        QVERIFY(!drawnAt(screen, before));
        const QImage image = rendered();
        QVERIFY(drawnAt(image, after));
        QVERIFY(!drawnAt(image, before));
        // Both cards are there: the one standing still and the one that moved.
        for (qsizetype index : {0, 1}) {
            const SalesScriptStepDto& step = canvas.displaySteps()[index];
            const QPoint inside = view->mapFromScene(QPointF(double(step.positionX) + kCardWidth / 2,
                                                             double(step.positionY) + 8));
            QCOMPARE(screen.pixelColor(inside), QColor(Qt::white));
            QCOMPARE(image.pixelColor(inside), QColor(Qt::white));
        }
    }

    void emptyCanvasAsksForAStep() {
        SalesScriptFlowCanvas canvas(*m_fixture->tr);
        canvas.resize(800, 500);
        canvas.show();
        QSignalSpy add(&canvas, &SalesScriptFlowCanvas::addStepRequested);
        QSignalSpy tapped(&canvas, &SalesScriptFlowCanvas::stepTapped);
        canvas.setSteps({}, std::nullopt);
        auto* button = canvas.findChild<QPushButton*>(QStringLiteral("salesScriptCanvasAddStep"));
        QVERIFY(button && button->isVisible());
        QVERIFY(!canvas.view()->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(add.size(), 1);
        QCOMPARE(tapped.size(), 0);
    }

    void tapsDragsAndSelection() {
        SalesScriptFlowCanvas canvas(*m_fixture->tr);
        canvas.resize(900, 600);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        const QList<SalesScriptStepDto> steps{canvasStep("a", 0, 0, {leadsTo("b")}), canvasStep("b", 0, 0),
                                              canvasStep({}, 0, 0)};
        canvas.setSteps(steps, QStringLiteral("b"));
        QTRY_VERIFY(canvas.view()->transform().m11() < 1.0);
        QCOMPARE(canvas.arrowCount(), 1);
        QVERIFY(!canvas.node(0)->isSelectedStep());
        QVERIFY(canvas.node(1)->isSelectedStep());
        QVERIFY(!canvas.node(2)->isSelectedStep());
        // A step without id is never the selected one, whatever the selection names.
        canvas.setSteps(steps, std::nullopt);
        QVERIFY(!canvas.node(2)->isSelectedStep());

        QSignalSpy tapped(&canvas, &SalesScriptFlowCanvas::stepTapped);
        QSignalSpy dragged(&canvas, &SalesScriptFlowCanvas::stepDragged);
        QSignalSpy ended(&canvas, &SalesScriptFlowCanvas::stepDragEnded);
        QWidget* viewport = canvas.view()->viewport();
        const QPoint card = canvas.view()->mapFromScene(canvas.node(0)->pos() + QPointF(150, 40));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, card);
        QCOMPARE(tapped.size(), 1);
        QCOMPARE(tapped.first().first().value<SalesScriptStepDto>().id, std::optional<QString>(QStringLiteral("a")));
        // The display copy goes with the report: the grid place pulled to the margin.
        QCOMPARE(tapped.first().first().value<SalesScriptStepDto>().positionX, qint64(44));

        const double zoom = canvas.view()->transform().m11();
        const QPoint global = viewport->mapToGlobal(card);
        const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(viewport->mapFromGlobal(at)), QPointF(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, global + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, global + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, global + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(tapped.size(), 1);
        QCOMPARE(dragged.size(), 2);
        QCOMPARE(ended.size(), 1);
        // Movements in plane units: the zoom taken out.
        QCOMPARE(dragged[0][1].toPointF(), QPointF(30 / zoom, 0));
        QCOMPARE(dragged[1][1].toPointF(), QPointF(0, 20 / zoom));
    }

    void fitRunsOnlyWhenThePlacesChange() {
        SalesScriptFlowCanvas canvas(*m_fixture->tr);
        canvas.resize(900, 600);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        const QList<SalesScriptStepDto> steps{canvasStep("a", 100, 100), canvasStep("b", 1200, 700)};
        canvas.setSteps(steps, std::nullopt);
        QTRY_VERIFY(canvas.view()->transform().m11() < 1.0);
        // The seller zooms in; the same steps handed in again leave the view alone.
        canvas.view()->setTransform(QTransform::fromScale(1.5, 1.5));
        canvas.setSteps(steps, QStringLiteral("a"));
        QTest::qWait(50);
        QCOMPARE(canvas.view()->transform().m11(), 1.5);
        QList<SalesScriptStepDto> moved = steps;
        moved[1].positionX = 1250;
        canvas.setSteps(moved, QStringLiteral("a"));
        QTRY_VERIFY(canvas.view()->transform().m11() < 1.0);
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestSalesScriptCanvas)
#include "test_sales_script_canvas.moc"
