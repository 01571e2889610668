#include "stock_pages_test_types.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/stock_pages/widgets/branch_selector.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <optional>

using namespace kavsar;
using namespace kavsar::stock_pages;
using namespace kavsar::testing;

namespace {

QList<BranchModel> selectorBranches() {
    return {branch(QStringLiteral("b1"), QStringLiteral("Markaz")),
            branch(QStringLiteral("b2"), QStringLiteral("Chilonzor")),
            branch(QStringLiteral("b3"), QStringLiteral("Yunusobod"))};
}

QStringList selectorEntries(const BranchSelector& selector) {
    QStringList texts;
    for (int i = 0; i < selector.comboBox()->count(); ++i)
        texts << selector.comboBox()->itemText(i);
    return texts;
}

}  // namespace

class TestBranchSelector : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
    }
    void cleanup() { m_fixture.reset(); }

    // "All branches" comes first, then the branches in list order; the owner's selection is
    // what shows, and an id the list does not hold shows no choice instead of "all".
    void showsTheOwnersSelection_data() {
        QTest::addColumn<std::optional<QString>>("selected");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<std::optional<QString>>("shownId");
        QTest::newRow("all") << std::optional<QString>() << QStringLiteral("Barcha filiallar")
                             << std::optional<QString>();
        QTest::newRow("second") << std::optional(QStringLiteral("b2")) << QStringLiteral("Chilonzor")
                                << std::optional(QStringLiteral("b2"));
        QTest::newRow("last") << std::optional(QStringLiteral("b3")) << QStringLiteral("Yunusobod")
                              << std::optional(QStringLiteral("b3"));
        QTest::newRow("unknown") << std::optional(QStringLiteral("b9")) << QString() << std::optional<QString>();
    }
    void showsTheOwnersSelection() {
        QFETCH(std::optional<QString>, selected);
        QFETCH(QString, shown);
        QFETCH(std::optional<QString>, shownId);
        int changes = 0;
        BranchSelector selector(*m_fixture->tr, [&changes](const std::optional<QString>&) { ++changes; });
        selector.setBranches(selectorBranches(), selected);
        QCOMPARE(selectorEntries(selector), (QStringList{"Barcha filiallar", "Markaz", "Chilonzor", "Yunusobod"}));
        QCOMPARE(selector.comboBox()->currentText(), shown);
        QCOMPARE(selector.shownBranchId(), shownId);
        QCOMPARE(selector.findChild<QLabel*>(QStringLiteral("branchSelectorLabel"))->text(),
                 QStringLiteral("Filialni tanlang"));
        // Showing the state again is not a choice of the user's.
        QCOMPARE(changes, 0);
    }

    // A choice tells the id, none for "all"; the same entry chosen again tells again, so a
    // failed load can be retried. The selector keeps nothing: it shows what the owner set.
    void choicesTellTheOwner() {
        QList<std::optional<QString>> told;
        BranchSelector selector(*m_fixture->tr, [&told](const std::optional<QString>& id) { told << id; });
        selector.setBranches(selectorBranches(), std::nullopt);
        Q_EMIT selector.comboBox()->activated(2);
        Q_EMIT selector.comboBox()->activated(2);
        Q_EMIT selector.comboBox()->activated(0);
        QCOMPARE(told, (QList<std::optional<QString>>{QStringLiteral("b2"), QStringLiteral("b2"), std::nullopt}));

        // The owner shows a shorter list after a reload: the old entries go.
        selector.setBranches({branch(QStringLiteral("b3"), QStringLiteral("Yunusobod"))}, QStringLiteral("b3"));
        QCOMPARE(selectorEntries(selector), (QStringList{"Barcha filiallar", "Yunusobod"}));
        QCOMPARE(selector.shownBranchId(), std::optional(QStringLiteral("b3")));
        selector.setBranches({}, std::nullopt);
        QCOMPARE(selectorEntries(selector), QStringList{"Barcha filiallar"});
    }

    // The label and the "all" entry follow the interface language; the chosen entry stays.
    void followsTheLanguage() {
        BranchSelector selector(*m_fixture->tr, {});
        selector.setBranches(selectorBranches(), QStringLiteral("b1"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(selector.comboBox()->itemText(0), QStringLiteral("All branches"));
        QCOMPARE(selector.findChild<QLabel*>(QStringLiteral("branchSelectorLabel"))->text(),
                 QStringLiteral("Select a branch"));
        QCOMPARE(selector.comboBox()->currentText(), QStringLiteral("Markaz"));
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestBranchSelector)
#include "test_branch_selector.moc"
