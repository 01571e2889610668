#include "kit/widgets/zoomable_row.h"
#include "support/demo/ui_testing.h"
#include "support/main/test_main.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

constexpr int kRowTestColumnWidth = 300;
constexpr qreal kRowTestPoints = 12.0;

// Three columns of a given width, each with a title styled as the boards style theirs.
QWidget* zoomTestRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    for (int index = 0; index < 3; ++index) {
        auto* column = new QFrame(row);
        column->setObjectName(QStringLiteral("column%1").arg(index));
        column->setFixedWidth(kRowTestColumnWidth);
        column->setProperty(ZoomableRow::kZoomWidth, kRowTestColumnWidth);
        auto* inside = new QVBoxLayout(column);
        auto* title = new QLabel(QStringLiteral("Ustun %1").arg(index), column);
        title->setObjectName(QStringLiteral("title%1").arg(index));
        QFont font = title->font();
        font.setPointSizeF(kRowTestPoints);
        title->setFont(font);
        title->setStyleSheet(QStringLiteral("QLabel { color: #1565C0; font-weight: bold; }"));
        inside->addWidget(title);
        inside->addStretch(1);
        layout->addWidget(column, 0);
    }
    layout->addStretch(1);
    return row;
}

void sendWheel(QWidget* widget, const QPoint& global, int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent wheel(QPointF(widget->mapFromGlobal(global)), QPointF(global), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

}  // namespace

class TestZoomableRow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_view = std::make_unique<ZoomableRow>();
        m_view->resize(800, 500);
        m_view->setRow(zoomTestRow());
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void cleanup() { m_view.reset(); }

    // Ctrl with the wheel over a title, deep inside the row: the row zooms by the steps and never
    // past its bounds, and its columns and texts follow.
    void ctrlWheelZoomsWithinBounds_data() {
        QTest::addColumn<QList<int>>("notches");
        QTest::addColumn<qreal>("zoom");
        QTest::newRow("one in") << QList<int>{120} << 1.1;
        QTest::newRow("one out") << QList<int>{-120} << 1.0 / 1.1;
        QTest::newRow("far in stops at the top") << QList<int>{120, 120, 120, 120, 120, 120, 120} << 1.4;
        QTest::newRow("far out stops at the bottom") << QList<int>{-120, -120, -120, -120, -120, -120, -120} << 0.6;
        QTest::newRow("one turn far in") << QList<int>{2400} << 1.4;
        QTest::newRow("one turn far out") << QList<int>{-2400} << 0.6;
        QTest::newRow("back from the top") << QList<int>{2400, -120} << 1.4 / 1.1;
        QTest::newRow("back from the bottom") << QList<int>{-2400, 120} << 0.66;
        QTest::newRow("half a notch") << QList<int>{60} << std::sqrt(1.1);
    }
    void ctrlWheelZoomsWithinBounds() {
        QFETCH(QList<int>, notches);
        QFETCH(qreal, zoom);
        for (int delta : notches) {
            auto* title = m_view->findChild<QLabel*>(QStringLiteral("title1"));
            sendWheel(title, title->mapToGlobal(title->rect().center()), delta, Qt::ControlModifier);
        }
        QVERIFY2(qAbs(m_view->zoom() - zoom) < 1e-6, qPrintable(QString::number(m_view->zoom())));
        for (int index = 0; index < 3; ++index) {
            QCOMPARE(m_view->findChild<QFrame*>(QStringLiteral("column%1").arg(index))->width(),
                     qRound(kRowTestColumnWidth * zoom));
            auto* title = m_view->findChild<QLabel*>(QStringLiteral("title%1").arg(index));
            QCOMPARE(title->font().pointSizeF(), kRowTestPoints * zoom);
            QVERIFY(title->font().bold());
        }
    }

    // A piece made for the zoomed row later (a card scrolled to) takes the zoom as the row's own
    // widgets did, and follows the next zoom as they do.
    void aPieceAddedLaterTakesTheZoom() {
        m_view->zoomBy(1.4, QPointF(10, 10));
        auto* piece = new QLabel(QStringLiteral("Keyin"));
        QFont font = piece->font();
        font.setPointSizeF(kRowTestPoints);
        piece->setFont(font);
        piece->setProperty(ZoomableRow::kZoomWidth, 200);
        m_view->zoomPiece(*piece);
        m_view->findChild<QFrame*>(QStringLiteral("column0"))->layout()->addWidget(piece);
        QCOMPARE(piece->font().pointSizeF(), kRowTestPoints * 1.4);
        QCOMPARE(piece->width(), qRound(200 * 1.4));
        m_view->zoomBy(0.6 / 1.4, QPointF(10, 10));
        QCOMPARE(piece->font().pointSizeF(), kRowTestPoints * 0.6);
        QCOMPARE(piece->width(), qRound(200 * 0.6));
    }

    // The wheel alone scrolls and leaves the zoom; so does a wheel with another key.
    void theWheelAloneScrolls_data() {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("no key") << int(Qt::NoModifier);
        QTest::newRow("shift") << int(Qt::ShiftModifier);
    }
    void theWheelAloneScrolls() {
        QFETCH(int, modifiers);
        const QPoint before(m_view->horizontalScrollBar()->value(), m_view->verticalScrollBar()->value());
        QWidget* viewport = m_view->viewport();
        sendWheel(viewport, viewport->mapToGlobal(viewport->rect().center()), -120,
                  Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_view->zoom(), 1.0);
        QVERIFY(QPoint(m_view->horizontalScrollBar()->value(), m_view->verticalScrollBar()->value()) != before);
    }

    // What stood under the pointer stays under it, zooming in as out.
    void theZoomKeepsThePointUnderThePointer_data() {
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("title");
        QTest::newRow("in over the second") << 240 << QStringLiteral("title1");
        QTest::newRow("out over the second") << -240 << QStringLiteral("title1");
        QTest::newRow("in over the first") << 480 << QStringLiteral("title0");
    }
    void theZoomKeepsThePointUnderThePointer() {
        QFETCH(int, delta);
        QFETCH(QString, title);
        auto* label = m_view->findChild<QLabel*>(title);
        const QPoint at = label->mapToGlobal(QPoint(label->width() / 3, label->height() / 2));
        const QPointF share(qreal(label->width() / 3) / label->width(), 0.5);
        sendWheel(label, at, delta, Qt::ControlModifier);
        QVERIFY(m_view->zoom() != 1.0);
        const QPoint inLabel = label->mapFromGlobal(at);
        QVERIFY2(qAbs(inLabel.x() - share.x() * label->width()) <= 8, qPrintable(QString::number(inLabel.x())));
        QVERIFY2(label->rect().contains(inLabel), qPrintable(QString::number(inLabel.y())));
    }

    // At first the row stands at the view's top left; it scrolls the margin past each edge and
    // no further, at every zoom.
    void theRowScrollsTheMarginPastItsEdges_data() {
        QTest::addColumn<int>("delta");
        QTest::newRow("at one") << 0;
        QTest::newRow("at the top") << 2400;
        QTest::newRow("at the bottom") << -2400;
    }
    void theRowScrollsTheMarginPastItsEdges() {
        QFETCH(int, delta);
        QWidget* row = m_view->row();
        QWidget* viewport = m_view->viewport();
        QCOMPARE(row->mapTo(viewport, QPoint()), QPoint());
        if (delta != 0)
            sendWheel(viewport, viewport->mapToGlobal(QPoint()), delta, Qt::ControlModifier);
        const int margin = m_view->settings().margin;
        m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->minimum());
        m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->minimum());
        QCOMPARE(row->mapTo(viewport, QPoint()), QPoint(margin, margin));
        m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->maximum());
        m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum());
        const QPoint bottomRight = row->mapTo(viewport, QPoint(row->width(), row->height()));
        QCOMPARE(bottomRight, QPoint(viewport->width() - margin, viewport->height() - margin));
    }

    // Pressing and dragging the row's empty background, or the view's, moves nothing.
    void draggingTheBackgroundDoesNotPan_data() {
        QTest::addColumn<bool>("onRow");
        QTest::newRow("the row") << true;
        QTest::newRow("the view") << false;
    }
    void draggingTheBackgroundDoesNotPan() {
        QFETCH(bool, onRow);
        QWidget* target = onRow ? m_view->row() : m_view->viewport();
        const QPoint from = m_view->viewport()->mapToGlobal(QPoint(m_view->viewport()->width() - 20, 200));
        const QPoint to = from + QPoint(-300, -150);
        const QPoint before(m_view->horizontalScrollBar()->value(), m_view->verticalScrollBar()->value());
        sendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            sendMouse(target, QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
        sendMouse(target, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(QPoint(m_view->horizontalScrollBar()->value(), m_view->verticalScrollBar()->value()), before);
        QCOMPARE(m_view->zoom(), 1.0);
    }

    // A row set anew while zoomed is shown at that zoom, where the old one was scrolled to.
    void aNewRowKeepsTheZoomAndTheScroll() {
        QWidget* viewport = m_view->viewport();
        sendWheel(viewport, viewport->mapToGlobal(QPoint()), 240, Qt::ControlModifier);
        const qreal zoom = m_view->zoom();
        m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->value() + 90);
        const QPoint scrolled = m_view->row()->mapTo(viewport, QPoint());
        std::unique_ptr<QWidget> old(m_view->setRow(zoomTestRow()));
        QVERIFY(old && old.get() != m_view->row());
        QCOMPARE(m_view->zoom(), zoom);
        QCOMPARE(m_view->findChild<QFrame*>(QStringLiteral("column2"))->width(), qRound(kRowTestColumnWidth * zoom));
        QCOMPARE(m_view->row()->findChild<QLabel*>(QStringLiteral("title0"))->font().pointSizeF(),
                 kRowTestPoints * zoom);
        QCOMPARE(m_view->row()->mapTo(viewport, QPoint()), scrolled);
    }

private:
    std::unique_ptr<ZoomableRow> m_view;
};

KAVSAR_TEST_MAIN(TestZoomableRow)
#include "test_zoomable_row.moc"
