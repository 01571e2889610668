#include "../manufacture_fixture.h"
#include "../shown_texts.h"
#include "core/translation/tr.h"
#include "features/manufacturing/dashboard/production_dashboard_page.h"
#include "support/main/test_main.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::testing;

namespace {

const QStringList kEntryTitles{QStringLiteral("Ishlab chiqarish"), QStringLiteral("Ishlab chiqarish zayavkalari"),
                               QStringLiteral("Filiallararo o‘tkazma"), QStringLiteral("Mahsulotlar"),
                               QStringLiteral("Tarkiblar")};

}  // namespace

class TestProductionDashboardPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ManufactureFixture>();
        m_built.clear();
        m_signOuts = 0;
        ProductionDashboardServices services{
            *m_fixture->shell.tr,
            [] {
                auto attendance = std::make_unique<QLabel>(QStringLiteral("Ishdaman"));
                attendance->setObjectName(QStringLiteral("attendance"));
                return attendance;
            },
            [this] { ++m_signOuts; },
            [this](int entry) -> std::unique_ptr<QWidget> {
                m_built.append(entry);
                auto screen = std::make_unique<QLineEdit>();
                screen->setObjectName(QStringLiteral("screen_%1").arg(entry));
                return screen;
            },
        };
        m_page = std::make_unique<ProductionDashboardPage>(QStringLiteral("Aziz"), std::move(services));
        m_page->resize(1300, 900);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    // A second choice of an entry, from its card or from the drawer, only brings its tab back,
    // with what was typed into it.
    void anEntryChosenAgainKeepsItsOneTab() {
        QCOMPARE(m_page->username(), QStringLiteral("Aziz"));
        QCOMPARE(title(), QStringLiteral("Ishlab chiqarish paneli"));
        click(QStringLiteral("productionCard_0"));
        QCOMPARE(m_page->tabTitles(), QStringList{kEntryTitles[0]});
        QCOMPARE(title(), kEntryTitles[0]);
        auto* screen = m_page->findChild<QLineEdit*>(QStringLiteral("screen_0"));
        QVERIFY(screen && screen->isVisible());
        QTest::keyClicks(screen, QStringLiteral("tanlangan"));

        QTest::mouseClick(m_page->findChild<QToolButton*>(QStringLiteral("productionTabNew")), Qt::LeftButton);
        QCOMPARE(m_page->activeIndex(), -1);
        QCOMPARE(title(), QStringLiteral("Ishlab chiqarish paneli"));
        QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("attendance"))->isVisible());
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("productionTabStrip"))->isVisible());

        m_page->openDrawer();
        auto* item = m_page->findChild<QPushButton*>(QStringLiteral("productionDrawerItem_0"));
        QVERIFY(item->isVisible());
        QTest::mouseClick(item, Qt::LeftButton);
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("productionDrawerScrim"))->isVisible());
        QCOMPARE(m_page->tabTitles(), QStringList{kEntryTitles[0]});
        QCOMPARE(m_page->activeIndex(), 0);
        QCOMPARE(m_built, QList<int>{0});
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->text(), QStringLiteral("tanlangan"));
    }

    void closingATab_data() {
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("closed");
        QTest::addColumn<int>("shownEntry");
        QTest::newRow("the active last one: the one before it") << 2 << 2 << 1;
        QTest::newRow("the active middle one: the one that followed") << 1 << 1 << 2;
        QTest::newRow("one before the active one: the same screen") << 2 << 0 << 2;
        QTest::newRow("one after the active one: the same screen") << 0 << 2 << 0;
        QTest::newRow("the active first one: the one that followed") << 0 << 0 << 1;
    }

    void closingATab() {
        QFETCH(int, active);
        QFETCH(int, closed);
        QFETCH(int, shownEntry);
        for (int entry = 0; entry < 3; ++entry)
            click(QStringLiteral("productionCard_%1").arg(entry), entry > 0);
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("productionTab_%1").arg(active)),
                          Qt::LeftButton);
        QCOMPARE(m_page->activeIndex(), active);
        const QPointer<QWidget> closedScreen = m_page->tabPage(closed);
        QTest::mouseClick(m_page->findChild<QToolButton*>(QStringLiteral("productionTabClose_%1").arg(closed)),
                          Qt::LeftButton);
        QCOMPARE(m_page->tabTitles().size(), 2);
        QVERIFY(!m_page->tabTitles().contains(kEntryTitles[closed]));
        QVERIFY(closedScreen.isNull());
        QCOMPARE(title(), kEntryTitles[shownEntry]);
        QWidget* shown = m_page->tabPage(m_page->activeIndex());
        QCOMPARE(shown->objectName(), QStringLiteral("screen_%1").arg(shownEntry));
        QTRY_VERIFY(shown->isVisible());
    }

    void closingTheOnlyTabShowsTheHome() {
        click(QStringLiteral("productionCard_4"));
        QCOMPARE(title(), kEntryTitles[4]);
        QTest::mouseClick(m_page->findChild<QToolButton*>(QStringLiteral("productionTabClose_0")), Qt::LeftButton);
        QVERIFY(m_page->tabTitles().isEmpty());
        QCOMPARE(m_page->activeIndex(), -1);
        QCOMPARE(title(), QStringLiteral("Ishlab chiqarish paneli"));
        QTRY_VERIFY(m_page->findChild<QLabel*>(QStringLiteral("attendance"))->isVisible());
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("productionCard_0"))->isVisible());
        // Out of range: nothing happens.
        m_page->closeTab(0);
        QCOMPARE(m_page->activeIndex(), -1);
    }

    void menuColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrow") << 649 << 1;
        QTest::newRow("medium") << 650 << 2;
        QTest::newRow("under wide") << 1199 << 2;
        QTest::newRow("wide") << 1200 << 4;
    }

    void menuColumns() {
        QFETCH(int, width);
        QTEST(ProductionDashboardPage::gridColumns(width), "columns");
    }

    void theCardsFollowTheWindowsWidth() {
        QTRY_COMPARE(m_page->cardColumns(), 4);
        m_page->resize(500, 3000);
        QTRY_COMPARE(m_page->cardColumns(), 1);
    }

    // "Chiqish" signs out at once, without asking.
    void signingOutFromTheDrawer() {
        m_page->openDrawer();
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("productionDrawerSignOut")), Qt::LeftButton);
        QCOMPARE(m_signOuts, 1);
        QVERIFY(m_page->findChildren<QDialog*>().isEmpty());
    }

    void everyTextFollowsALanguageSwitch_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Russian") << QStringLiteral("ru");
        QTest::newRow("English") << QStringLiteral("en");
    }

    // With a tab open and the drawer out, every text of the home changes with the language:
    // the title, the cards, the tab, the drawer's entries and tool tips.
    void everyTextFollowsALanguageSwitch() {
        QFETCH(QString, language);
        Tr& tr = *m_fixture->shell.tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        click(QStringLiteral("productionCard_1"));
        // The home with the drawer out, then the tab the drawer brings back.
        // The other languages' names, which the switch offers in another order, are left out.
        const auto texts = [this] {
            QMap<QString, QString> shown;
            const auto add = [&shown](const QString& view, const QMap<QString, QString>& texts) {
                for (auto text = texts.cbegin(); text != texts.cend(); ++text)
                    shown.insert(view + text.key(), text.value());
            };
            m_page->showHome();
            m_page->openDrawer();
            add(QStringLiteral("home "), shownTexts(*m_page, {QStringLiteral("languageList")}));
            QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("productionDrawerItem_1")),
                              Qt::LeftButton);
            add(QStringLiteral("tab "), shownTexts(*m_page, {QStringLiteral("languageList")}));
            return shown;
        };
        // The attendance switch is the test's stand-in; a language's own name is the same in
        // every language.
        const QStringList sameWords{QStringLiteral("Ishdaman"), QStringLiteral("O'zbekcha"), QStringLiteral("Русский"),
                                    QStringLiteral("English")};
        const QMap<QString, QString> before = texts();
        QVERIFY(before.size() > 10);
        QVERIFY(tr.setLanguage(language));
        const QStringList faults = untranslatedTexts(before, texts(), sameWords);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QCOMPARE(m_page->tabTitles(), QStringList{tr.text(QStringLiteral("manufacture.dashboard.requests"))});
        // The tab is still the entry's one: choosing the entry again only brings it back.
        click(QStringLiteral("productionCard_1"), true);
        QCOMPARE(m_page->tabTitles().size(), 1);
        QCOMPARE(m_built, QList<int>{1});
    }

private:
    QString title() const { return m_page->findChild<QLabel*>(QStringLiteral("productionDashboardTitle"))->text(); }

    // A card is reached from the home view; with `fromHome` the "+" leads back to it first.
    void click(const QString& card, bool fromHome = false) {
        if (fromHome)
            m_page->showHome();
        auto* widget = m_page->findChild<QWidget*>(card);
        QVERIFY(widget);
        QTRY_VERIFY(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    std::unique_ptr<ManufactureFixture> m_fixture;
    std::unique_ptr<ProductionDashboardPage> m_page;
    QList<int> m_built;
    int m_signOuts = 0;
};

KAVSAR_TEST_MAIN(TestProductionDashboardPage)
#include "test_production_dashboard_page.moc"
