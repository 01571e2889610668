// Every entry of the owner's menus, tapped where the owner finds it (the side menu, the home
// page's grid and its sub-menu pages, the management page and its panels), against the demo
// server: none ends in a notice that its section is missing, and each opens what its kind of
// action names: a route's page, the branch choice, a scan, the customers' map, the branches'
// QR codes, a tutorial video or the choice of a business category.

#include "demo_program.h"
#include "page_walk.h"
#include "support/main/test_main.h"
#include "support/main/test_shard.h"

#include "core/api_client/user_storage/user_storage.h"
#include "core/translation/tr.h"
#include "shell/frame/navigation_view_widget.h"
#include "shell/management/view/management_page.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/menus/home_grid/menu_subcategory_page.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QDialog>
#include <QLabel>
#include <QTest>

using namespace kavsar;

namespace menu_entries {

// The warnings of a tap that found nobody to carry its action out.
QStringList g_unhandledTaps;
QtMessageHandler g_previousMenuHandler = nullptr;

void recordUnhandled(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("menu entry without a page here")) ||
        message.contains(QLatin1String("Menyu amali bajarilmadi")))
        g_unhandledTaps.append(message);
    g_previousMenuHandler(type, context, message);
}

// What a tap must lead to, by the kind of the entry's action.
struct Outcome {
    QString location;  // the router's location afterwards, when not empty
    QString dialog;    // the name of a dialog shown afterwards, when not empty
};

Outcome expectedOutcome(const MenuCategory& entry, const AppRouter& appRouter) {
    if (const auto* navigate = std::get_if<NavigateAction>(&entry.onTap))
        return {navigate->path, {}};
    if (const auto* push = std::get_if<PushAction>(&entry.onTap))
        return {push->path, {}};
    if (const auto* page = std::get_if<OpenPageAction>(&entry.onTap))
        return {appRouter.pathOfPage(page->page).value_or(QStringLiteral("(no route of ") + page->page + u')'), {}};
    if (std::holds_alternative<WorkflowAction>(entry.onTap))
        return {{}, QStringLiteral("workflowBranchChoice")};
    if (std::holds_alternative<ScanAndConnectAction>(entry.onTap))
        return {{}, QStringLiteral("partnerScanDialog")};
    if (std::holds_alternative<CustomersMapAction>(entry.onTap))
        return {QStringLiteral("/customer-maps"), {}};
    if (std::holds_alternative<BranchQrAction>(entry.onTap))
        return {{}, QStringLiteral("branchQrDialog")};
    if (std::holds_alternative<TutorialVideoAction>(entry.onTap))
        return {{}, QStringLiteral("youTubeDialog")};
    if (std::holds_alternative<QuestionFlowAction>(entry.onTap))
        return {{}, QStringLiteral("questionCategoryChoice")};
    // An entry without an action has no place in the owner's menus.
    return {QStringLiteral("(no action)"), {}};
}

QDialog* shownDialog(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible() && dialog->objectName() == name)
            return dialog;
    }
    return nullptr;
}

QStringList shownNotices(QWidget* window) {
    QStringList texts;
    for (QLabel* notice : window->findChildren<QLabel*>(QStringLiteral("appNotice"))) {
        if (notice->isVisible())
            texts.append(notice->text());
    }
    return texts;
}

// The card of `title` among the shown cards under `root`.
MenuGridCard* shownCard(QWidget* root, const QString& title) {
    for (MenuGridCard* card : root->findChildren<MenuGridCard*>()) {
        if (card->isVisible() && card->entry().title == title)
            return card;
    }
    return nullptr;
}

// The shown rows of the management card or of its side panel, by their place.
QWidget* shownRow(const QString& name, int index) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (QWidget* row : window->findChildren<QWidget*>(name)) {
            if (row->isVisible() && row->property("index").toInt() == index)
                return row;
        }
    }
    return nullptr;
}

QString pathText(const QList<int>& below) {
    QStringList parts;
    for (int index : below)
        parts.append(QString::number(index));
    return parts.join(u'/');
}

}  // namespace menu_entries

using namespace menu_entries;

class TestDemoMenuEntries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        g_previousMenuHandler = qInstallMessageHandler(recordUnhandled);
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(frame() && !frame()->menu().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!homeCards().isEmpty(), 10000);
        m_program.router().go(QStringLiteral("/managment-home"));
        QTRY_VERIFY_WITH_TIMEOUT(managementPage() && !managementPage()->menu().isEmpty(), 10000);
        m_management = managementPage()->menu();
        m_program.router().go(QStringLiteral("/a"));
        demo::walk::waitUntilQuiet(m_program.server());
    }

    void cleanupTestCase() { qInstallMessageHandler(g_previousMenuHandler); }

    void everyEntryOpensWhatItNames_data() {
        QTest::addColumn<QString>("surface");
        // The top-level entry's title, and the places of the entries below it down to the one tapped.
        QTest::addColumn<QString>("top");
        QTest::addColumn<QList<int>>("below");
        // The rows are numbered across the three surfaces; this shard taps its share of them.
        qsizetype row = 0;
        const auto mine = [this, &row] { return m_shard.has(row++); };
        const auto addTree = [&mine](const QString& surface, const QList<MenuCategory>& tree, bool nested) {
            for (const MenuCategory& top : tree) {
                if (top.subMenu.isEmpty()) {
                    if (mine())
                        QTest::addRow("%s: %s", qPrintable(surface), qPrintable(top.title))
                            << surface << top.title << QList<int>();
                    continue;
                }
                for (int i = 0; i < top.subMenu.size(); ++i) {
                    const MenuCategory& sub = top.subMenu.at(i);
                    if (nested && !sub.subMenu.isEmpty()) {
                        for (int k = 0; k < sub.subMenu.size(); ++k) {
                            if (mine())
                                QTest::addRow("%s: %s / %s / %s", qPrintable(surface), qPrintable(top.title),
                                              qPrintable(sub.title), qPrintable(sub.subMenu.at(k).title))
                                    << surface << top.title << QList<int>{i, k};
                        }
                        continue;
                    }
                    if (mine())
                        QTest::addRow("%s: %s / %s", qPrintable(surface), qPrintable(top.title), qPrintable(sub.title))
                            << surface << top.title << QList<int>{i};
                }
            }
        };
        addTree(QStringLiteral("side menu"), frame()->menu(), false);
        // The home grid shows the cards its user keeps visible.
        QList<MenuCategory> shownOnHome;
        for (MenuGridCard* card : homeCards())
            shownOnHome.append(card->entry());
        addTree(QStringLiteral("home grid"), shownOnHome, false);
        addTree(QStringLiteral("management"), m_management, true);
    }

    void everyEntryOpensWhatItNames() {
        QFETCH(QString, surface);
        QFETCH(QString, top);
        QFETCH(QList<int>, below);
        const QString start = surface == u"management" ? QStringLiteral("/managment-home") : QStringLiteral("/a");
        startFrom(start);
        std::optional<MenuCategory> tapped;
        if (surface == u"side menu")
            tapped = tapInSideMenu(top, below);
        else if (surface == u"home grid")
            tapped = tapOnHomeGrid(top, below);
        else
            tapped = tapOnManagementPage(top, below);
        QVERIFY2(tapped, qPrintable(QStringLiteral("no entry %1 under \"%2\"").arg(pathText(below), top)));
        demo::walk::waitUntilQuiet(m_program.server());

        QVERIFY2(g_unhandledTaps.isEmpty(), qPrintable(g_unhandledTaps.join(u'\n')));
        const QString missing = m_program.app()
                                    .tr()
                                    .text(QStringLiteral("menu.entry_unavailable"))
                                    .replace(QStringLiteral("{title}"), tapped->title);
        const QStringList refusals{missing, m_program.app().tr().text(QStringLiteral("menu_grid.unavailable")),
                                   QStringLiteral("Sahifa mavjud emas")};
        for (const QString& notice : shownNotices(&m_program.app()))
            QVERIFY2(!refusals.contains(notice), qPrintable(QStringLiteral("the tap ends in \"%1\"").arg(notice)));

        const Outcome expected = expectedOutcome(*tapped, m_program.app().view()->appRouter());
        if (!expected.location.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), expected.location, 5000);
        if (!expected.dialog.isEmpty())
            QTRY_VERIFY2_WITH_TIMEOUT(shownDialog(expected.dialog), qPrintable(expected.dialog + " not shown"), 5000);
    }

    // Each section's tutorial plays its own video, from the player's embed page.
    void eachTutorialPlaysItsSectionsVideo_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("videoId");
        QTest::newRow("customers") << "customers"
                                   << "demoSales01";
        QTest::newRow("sales") << "sales2"
                               << "demoSales01";
        QTest::newRow("suppliers") << "suppliers3"
                                   << "demoSupply1";
        QTest::newRow("warehouse") << "Ombor"
                                   << "demoStore01";
    }

    void eachTutorialPlaysItsSectionsVideo() {
        skipOutsideTheFirstShard();
        QFETCH(QString, group);
        QFETCH(QString, videoId);
        startFrom(QStringLiteral("/a"));
        QVERIFY(tapSideEntry(group, QStringLiteral("tutorial_video")));
        QTRY_VERIFY_WITH_TIMEOUT(shownDialog(QStringLiteral("youTubeDialog")), 5000);
        const QString embed = QStringLiteral("/video/embed/") + videoId;
        QTRY_VERIFY_WITH_TIMEOUT(requested([&](const testing::RecordedRequest& r) { return r.path == embed; }), 15000);
    }

    // The map opens with the first page of ten customers.
    void theCustomersMapOpensWithTheFirstTen() {
        skipOutsideTheFirstShard();
        startFrom(QStringLiteral("/a"));
        const qsizetype before = m_program.server().requests().size();
        QVERIFY(tapSideEntry(QStringLiteral("customers"), QStringLiteral("clients_location")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/customer-maps"), 5000);
        const QList<testing::RecordedRequest> requests = m_program.server().requests().mid(before);
        const auto read = std::find_if(requests.cbegin(), requests.cend(), [](const testing::RecordedRequest& r) {
            return r.path.startsWith(QLatin1String("/api/customer/get-all-pageable/"));
        });
        QVERIFY(read != requests.cend());
        QCOMPARE(read->queryValue(QStringLiteral("page")), QStringLiteral("0"));
        QCOMPARE(read->queryValue(QStringLiteral("size")), QStringLiteral("10"));
    }

    // The QR codes of every stored branch, for customers to join through.
    void theBranchCodesShowEveryBranch() {
        skipOutsideTheFirstShard();
        startFrom(QStringLiteral("/a"));
        QVERIFY(tapSideEntry(QStringLiteral("customers"), QStringLiteral("client_integration")));
        QDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownDialog(QStringLiteral("branchQrDialog"))), 5000);
        const QList<BranchModel> branches = QCoro::waitFor(m_program.app().userStorage().fetchBranches());
        QVERIFY(branches.size() >= 2);
        for (const BranchModel& branch : branches)
            QTRY_VERIFY2(dialog->findChild<QWidget*>(QStringLiteral("branchQrCard_") + branch.id),
                         qPrintable(branch.name));
    }

    // The assessment asks for a business category, then asks its questions on the cards; a
    // category without questions says so.
    void theQuestionFlowAsksTheChosenCategorysQuestions_data() {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("firstQuestion");
        QTest::newRow("with questions") << 0
                                        << QStringLiteral("Mahsulotlaringiz qoldig‘ini har kuni hisoblab borasizmi?");
        QTest::newRow("without questions") << 1 << QString();
    }

    void theQuestionFlowAsksTheChosenCategorysQuestions() {
        skipOutsideTheFirstShard();
        QFETCH(int, category);
        QFETCH(QString, firstQuestion);
        startFrom(QStringLiteral("/a"));
        QVERIFY(tapSideEntry(QStringLiteral("Savol-Javob"), {}));
        QDialog* choice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((choice = shownDialog(QStringLiteral("questionCategoryChoice"))), 5000);
        auto* pick = choice->findChild<QAbstractButton*>(QStringLiteral("questionCategory_%1").arg(category));
        QVERIFY(pick);
        pick->click();
        if (firstQuestion.isEmpty()) {
            const QString none = m_program.app().tr().text(QStringLiteral("Hozircha savollar mavjud emas"));
            QTRY_VERIFY_WITH_TIMEOUT(shownNotices(&m_program.app()).contains(none), 5000);
            QCOMPARE(m_program.router().currentLocation(), QStringLiteral("/a"));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_program.router().currentLocation().startsWith(QLatin1String("/question-answer?")),
                                 5000);
        QTRY_VERIFY_WITH_TIMEOUT(shownLabel(firstQuestion), 5000);
    }

private:
    NavigationViewWidget* frame() { return m_program.app().findChild<NavigationViewWidget*>(); }

    ManagementPage* managementPage() {
        for (ManagementPage* page : m_program.app().findChildren<ManagementPage*>()) {
            if (page->isVisible())
                return page;
        }
        return nullptr;
    }

    // The top-level cards of the home page's grid (its sub-menu pages hold cards of their own).
    QList<MenuGridCard*> homeCards() {
        QList<MenuGridCard*> cards;
        for (MenuGridCard* card : m_program.app().findChildren<MenuGridCard*>()) {
            if (card->isVisible() && qobject_cast<ResponsiveMenuGrid*>(card->parentWidget()))
                cards.append(card);
        }
        return cards;
    }

    // The start of every tap: the surface's page with nothing over it, reached by way of
    // another page so that it is built anew (the home grid would keep a sub-menu page open).
    void startFrom(const QString& location) {
        demo::walk::rejectOpenDialogs();
        for (QLabel* notice : m_program.app().findChildren<QLabel*>(QStringLiteral("appNotice")))
            delete notice;
        m_program.router().go(QStringLiteral("/settings"));
        m_program.router().go(location);
        demo::walk::waitUntilQuiet(m_program.server());
        g_unhandledTaps.clear();
    }

    // Taps the side menu's entry `entry` of the group `group` (translation keys), or the
    // top-level entry `group` when `entry` is empty.
    bool tapSideEntry(const QString& group, const QString& entry) {
        const Tr& tr = m_program.app().tr();
        const QList<MenuCategory>& menu = frame()->menu();
        const QString top = tr.text(group);
        const auto found =
            std::find_if(menu.cbegin(), menu.cend(), [&](const MenuCategory& e) { return e.title == top; });
        if (found == menu.cend())
            return false;
        if (entry.isEmpty())
            return tapInSideMenu(top, {}).has_value();
        const QString title = tr.text(entry);
        for (int i = 0; i < found->subMenu.size(); ++i) {
            if (found->subMenu.at(i).title == title)
                return tapInSideMenu(top, {i}).has_value();
        }
        return false;
    }

    bool requested(const std::function<bool(const testing::RecordedRequest&)>& match) {
        const QList<testing::RecordedRequest> requests = m_program.server().requests();
        return std::any_of(requests.cbegin(), requests.cend(), match);
    }

    bool shownLabel(const QString& text) {
        for (QLabel* label : m_program.app().findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text)
                return true;
        }
        return false;
    }

    std::optional<MenuCategory> tapInSideMenu(const QString& top, const QList<int>& below) {
        NavigationViewWidget* shown = frame();
        if (!shown)
            return std::nullopt;
        const QList<MenuCategory>& menu = shown->menu();
        const auto found =
            std::find_if(menu.cbegin(), menu.cend(), [&](const MenuCategory& e) { return e.title == top; });
        if (found == menu.cend())
            return std::nullopt;
        const int index = int(found - menu.cbegin());
        auto* open = shown->findChild<QAbstractButton*>(QStringLiteral("sidebarMenuButton"));
        if (!open)
            return std::nullopt;
        open->click();
        QirraSidebar* sidebar = shown->sidebar();
        QAbstractButton* row = sideRow(sidebar, QStringLiteral("sidebarMenuRow"), index);
        if (!row)
            return std::nullopt;
        if (below.isEmpty()) {
            row->click();
            return *found;
        }
        if (!row->property("expanded").toBool())
            row->click();
        QAbstractButton* sub = sideRow(sidebar, QStringLiteral("sidebarSubMenuRow"), index * 100 + below.first());
        if (!sub)
            return std::nullopt;
        sub->click();
        return found->subMenu.at(below.first());
    }

    static QAbstractButton* sideRow(QWidget* sidebar, const QString& name, int code) {
        for (QAbstractButton* row : sidebar->findChildren<QAbstractButton*>(name)) {
            if (row->property("code").toInt() == code)
                return row;
        }
        return nullptr;
    }

    std::optional<MenuCategory> tapOnHomeGrid(const QString& top, const QList<int>& below) {
        MenuGridCard* card = nullptr;
        if (!QTest::qWaitFor([&] { return (card = shownCard(&m_program.app(), top)); }, 5000))
            return std::nullopt;
        const MenuCategory entry = card->entry();
        QTest::mouseClick(card, Qt::LeftButton);
        if (below.isEmpty())
            return entry;
        MenuSubcategoryPage* page = nullptr;
        const bool opened = QTest::qWaitFor(
            [&] {
                for (MenuSubcategoryPage* candidate : m_program.app().findChildren<MenuSubcategoryPage*>()) {
                    if (candidate->isVisible())
                        page = candidate;
                }
                return page != nullptr;
            },
            3000);
        if (!opened || below.first() >= entry.subMenu.size())
            return std::nullopt;
        const MenuCategory sub = entry.subMenu.at(below.first());
        MenuGridCard* subCard = shownCard(page, sub.title);
        if (!subCard)
            return std::nullopt;
        QTest::mouseClick(subCard, Qt::LeftButton);
        return sub;
    }

    std::optional<MenuCategory> tapOnManagementPage(const QString& top, const QList<int>& below) {
        ManagementPage* page = nullptr;
        if (!QTest::qWaitFor([&] { return (page = managementPage()) && !page->menu().isEmpty(); }, 5000))
            return std::nullopt;
        const QList<MenuCategory>& menu = page->menu();
        const auto found =
            std::find_if(menu.cbegin(), menu.cend(), [&](const MenuCategory& e) { return e.title == top; });
        if (found == menu.cend())
            return std::nullopt;
        // The rows rise into place as the page opens.
        QTest::qWait(700);
        QWidget* row = shownRow(QStringLiteral("menuCardRow"), int(found - menu.cbegin()));
        if (!row)
            return std::nullopt;
        QTest::mouseClick(row, Qt::LeftButton);
        MenuCategory entry = *found;
        for (int index : below) {
            if (index >= entry.subMenu.size())
                return std::nullopt;
            entry = entry.subMenu.at(index);
            QWidget* subRow = nullptr;
            if (!QTest::qWaitFor([&] { return (subRow = shownRow(QStringLiteral("subMenuRow"), index)); }, 3000))
                return std::nullopt;
            QTest::mouseClick(subRow, Qt::LeftButton);
            // A nested group's panel replaces this one once the tap has run.
            QTest::qWait(50);
        }
        return entry;
    }

    // The checks of single actions run in the first shard; the others tap only their rows.
    void skipOutsideTheFirstShard() const {
        if (!m_shard.has(0))
            QSKIP("run by the first shard");
    }

    const testing::TestShard m_shard = testing::TestShard::current();
    demo::DemoProgram m_program;
    QList<MenuCategory> m_management;
};

KAVSAR_TEST_MAIN(TestDemoMenuEntries)
#include "test_demo_menu_entries.moc"
