#include "kit/widgets/edge_notice.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace kavsar;

Q_DECLARE_METATYPE(Qt::Edge)

namespace {

QLabel* shownBar(QWidget& host, const QString& name) {
    const QList<QLabel*> bars = host.findChildren<QLabel*>(name, Qt::FindDirectChildrenOnly);
    return bars.size() == 1 ? bars.first() : nullptr;
}

}  // namespace

class TestEdgeNotice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The bar spans the host less its margins and keeps to its edge when the host is resized;
    // a host narrower than the least width still gets a readable bar.
    void theBarKeepsToItsEdge_data() {
        QTest::addColumn<Qt::Edge>("edge");
        QTest::addColumn<int>("hostWidth");
        QTest::addColumn<int>("barWidth");
        QTest::newRow("top") << Qt::TopEdge << 600 << 576;
        QTest::newRow("bottom") << Qt::BottomEdge << 600 << 576;
        QTest::newRow("a narrow host") << Qt::BottomEdge << 90 << 100;
    }
    void theBarKeepsToItsEdge() {
        QFETCH(Qt::Edge, edge);
        QFETCH(int, hostWidth);
        QFETCH(int, barWidth);
        QWidget host;
        host.resize(300, 200);
        host.show();
        showEdgeNotice(host, QStringLiteral("Saqlandi"),
                       {QStringLiteral("notice"), "tone", QStringLiteral("good"), edge, 12, 100},
                       std::chrono::seconds(10));
        host.resize(hostWidth, 400);
        QLabel* bar = shownBar(host, QStringLiteral("notice"));
        QVERIFY(bar);
        QTRY_COMPARE(bar->width(), barWidth);
        QCOMPARE(bar->x(), 12);
        QCOMPARE(bar->y(), edge == Qt::TopEdge ? 12 : 400 - bar->height() - 12);
        QCOMPARE(bar->text(), QStringLiteral("Saqlandi"));
        QCOMPARE(bar->textFormat(), Qt::PlainText);
        QCOMPARE(bar->property("tone").toString(), QStringLiteral("good"));
        QVERIFY(bar->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // A new notice takes the old one's place at once; each goes by itself after its time.
    void aNewNoticeReplacesTheShownOneAndEachGoesByItself() {
        QWidget host;
        host.resize(300, 200);
        host.show();
        const EdgeNoticeLook look{QStringLiteral("notice"), {}, {}, Qt::TopEdge, 12, 100};
        showEdgeNotice(host, QStringLiteral("first"), look, std::chrono::seconds(10));
        const QPointer<QLabel> first = shownBar(host, QStringLiteral("notice"));
        QVERIFY(first);
        showEdgeNotice(host, QStringLiteral("second"), look, std::chrono::milliseconds(50));
        QLabel* second = shownBar(host, QStringLiteral("notice"));
        QVERIFY(second);
        QCOMPARE(second->text(), QStringLiteral("second"));
        QVERIFY(!first || !first->isVisible());
        const QPointer<QLabel> going = second;
        QTRY_VERIFY(!going);
        QVERIFY(!first);
    }
};

KAVSAR_TEST_MAIN(TestEdgeNotice)
#include "test_edge_notice.moc"
