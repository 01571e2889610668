#include "../purchase_fixture.h"
#include "features/purchases/editor/view/labeled_divider.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::testing;

class TestLabeledDivider : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 400);
        new QVBoxLayout(m_window.get());
    }
    void cleanup() {
        m_window.reset();
        m_fixture.reset();
    }

    void withoutAnExplanationThereIsNoHelp() {
        LabeledDivider& divider = add(QStringLiteral("no_such_key.caption"), std::nullopt, std::nullopt, std::nullopt);
        QVERIFY(!divider.findChild<QPushButton*>(QStringLiteral("labeledDividerHelp")));
        // A caption without a translation shows its key.
        QCOMPARE(divider.findChild<QLabel*>(QStringLiteral("labeledDividerCaption"))->text(),
                 QStringLiteral("no_such_key.caption"));
    }

    void textsAreTypedOneAfterTheOther() {
        LabeledDivider& divider =
            add(QStringLiteral("purchase_form.supplier"), QStringLiteral("purchase_form.supplier_tooltip_plain"),
                QStringLiteral("purchase_form.supplier_tooltip_colored"), QStringLiteral(":/images/infomali.png"));
        QCOMPARE(divider.findChild<QLabel*>(QStringLiteral("labeledDividerCaption"))->text(),
                 m_fixture->shell.tr->text(QStringLiteral("purchase_form.supplier")));
        help(divider);
        TooltipContent* box = divider.tooltip();
        QVERIFY(box);
        QVERIFY(box->findChild<QLabel*>(QStringLiteral("labeledDividerPicture")));
        const QString plain = m_fixture->shell.tr->text(QStringLiteral("purchase_form.supplier_tooltip_plain"));
        const QString colored = m_fixture->shell.tr->text(QStringLiteral("purchase_form.supplier_tooltip_colored"));
        QVERIFY(box->shownPlain().size() < plain.size());
        QVERIFY(plain.startsWith(box->shownPlain()));
        QTRY_COMPARE(box->shownPlain(), plain);
        QVERIFY(box->shownColored().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(box->shownColored(), colored, 5000);
        // The box ends at the divider's right end, 30 below its top.
        const QPoint corner = divider.mapTo(m_window.get(), QPoint(0, 0));
        QCOMPARE(box->geometry().topLeft(), QPoint(corner.x() + divider.width() - 260, corner.y() + 30));
    }

    void tapsShowTheTextWholeAndEndThePause() {
        LabeledDivider& divider =
            add(QStringLiteral("purchase_form.supplier"), QStringLiteral("purchase_form.supplier_tooltip_plain"),
                QStringLiteral("purchase_form.supplier_tooltip_colored"), std::nullopt);
        help(divider);
        TooltipContent* box = divider.tooltip();
        QVERIFY(!box->findChild<QLabel*>(QStringLiteral("labeledDividerPicture")));
        auto* plain = box->findChild<QLabel*>(QStringLiteral("labeledDividerPlain"));
        QTest::mouseClick(plain, Qt::LeftButton);
        QCOMPARE(box->shownPlain(), m_fixture->shell.tr->text(QStringLiteral("purchase_form.supplier_tooltip_plain")));
        QVERIFY(!box->coloredStarted());
        QTest::mouseClick(plain, Qt::LeftButton);
        QVERIFY(box->coloredStarted());
    }

    void helpAgainStartsOneNewBox() {
        LabeledDivider& divider = add(QStringLiteral("purchase_form.note"),
                                      QStringLiteral("purchase_form.note_tooltip"), std::nullopt, std::nullopt);
        help(divider);
        QPointer<TooltipContent> first = divider.tooltip();
        QTRY_VERIFY(!first->shownPlain().isEmpty());
        help(divider);
        QTRY_VERIFY(!first);
        QCOMPARE(m_window->findChildren<TooltipContent*>().size(), 1);
        QVERIFY(divider.tooltip()->shownPlain().size() <= 1);
        // Without a second text the box shows the plain one only.
        QTRY_COMPARE(divider.tooltip()->shownPlain(),
                     m_fixture->shell.tr->text(QStringLiteral("purchase_form.note_tooltip")));
        QTRY_VERIFY_WITH_TIMEOUT(divider.tooltip()->coloredStarted(), 3000);
        QVERIFY(divider.tooltip()->shownColored().isEmpty());
        divider.tooltip()->findChild<QPushButton*>(QStringLiteral("labeledDividerClose"))->click();
        QTRY_VERIFY(m_window->findChildren<TooltipContent*>().isEmpty());
    }

    void theBoxGoesWithItsDivider() {
        auto* divider = &add(QStringLiteral("purchase_form.note"), QStringLiteral("purchase_form.note_tooltip"),
                             std::nullopt, std::nullopt);
        help(*divider);
        QCOMPARE(m_window->findChildren<TooltipContent*>().size(), 1);
        delete divider;
        QTRY_VERIFY(m_window->findChildren<TooltipContent*>().isEmpty());
    }

private:
    LabeledDivider& add(const QString& label, std::optional<QString> plain, std::optional<QString> colored,
                        std::optional<QString> image) {
        auto* divider = new LabeledDivider(*m_fixture->shell.tr, label, plain, colored, image, m_window.get());
        m_window->layout()->addWidget(divider);
        m_window->show();
        return *divider;
    }
    void help(LabeledDivider& divider) {
        divider.findChild<QPushButton*>(QStringLiteral("labeledDividerHelp"))->click();
    }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
};

KAVSAR_TEST_MAIN(TestLabeledDivider)
#include "test_labeled_divider.moc"
