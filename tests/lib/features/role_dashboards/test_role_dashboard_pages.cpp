#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/records/user/user_model.h"
#include "features/role_dashboards/catalogue/dashboard_page_catalog.h"
#include "features/role_dashboards/page/dashboard_tabs.h"
#include "features/role_dashboards/page/role_dashboard_page.h"
#include "features/role_dashboards/resolver/role_dashboard_resolver_page.h"
#include "features/role_dashboards/video/video_tutorial_page.h"
#include "features/seller_dashboard/widgets/persistent_check_in_toggle.h"
#include "kit/style/app_icons.h"
#include "kit/style/app_style.h"
#include "kit/style/error_and_retry.h"
#include "shell/router/page_registry.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

using namespace kavsar;
using namespace kavsar::role_dashboards;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const char* const kAgentConfigPath = "/api/role/r-agent/dashboard";
// Two cards, the second with a blank translation.
const char* const kTranslatedConfig =
    "{\"items\": [{\"pageKey\": \"trades\", \"title\": \"Savdo\","
    " \"translations\": {\"ru\": {\"title\": \"Продажи\"}}},"
    " {\"pageKey\": \"products\", \"translations\": {\"ru\": {\"title\": \" \"}}}]}";
// Five cards, one of an unknown page.
const char* const kAgentConfig =
    "{\"items\": [{\"pageKey\": \"trades\", \"title\": \"Savdolarim\"}, {\"pageKey\": \"nope\"},"
    " {\"pageKey\": \"products\", \"color\": \"#000000\"},"
    " {\"pageKey\": \"video_tutorial\", \"videoUrl\": \"https://youtu.be/dQw4w9WgXcQ\"},"
    " {\"pageKey\": \"customers\", \"title\": \" null \"}]}";

// A page of the registry stand-in: it says which page it is and what it was given.
class NamedPage : public QWidget {
public:
    NamedPage(QString name, QString businessId) : m_name(std::move(name)), m_businessId(std::move(businessId)) {
        setObjectName(QStringLiteral("namedPage"));
    }
    QString m_name;
    QString m_businessId;
};

// Every page name is registered unless listed as missing; builds are counted by name.
struct FakePages {
    QSet<QString> missing;
    QStringList built;

    DashboardPageSource source() {
        DashboardPageSource pages;
        pages.hasPage = [this](const QString& name) { return !missing.contains(name); };
        pages.build = [this](const QString& name, const RouteArguments& arguments) -> std::unique_ptr<QWidget> {
            built.append(name);
            const QString businessId = arguments.contains(QStringLiteral("businessId"))
                                           ? arguments.get<QString>(QStringLiteral("businessId"))
                                           : QStringLiteral("-");
            return std::make_unique<NamedPage>(name, businessId);
        };
        return pages;
    }
};

// The player stand-in records the id it was made for.
class FakePlayer : public VideoPlayer {
public:
    FakePlayer(QString id, QWidget* parent) : m_id(std::move(id)), m_view(new QWidget(parent)) {
        m_view->setObjectName(QStringLiteral("fakePlayer"));
    }
    QWidget* view() const override { return m_view; }
    QString videoId() const override { return m_id; }

private:
    QString m_id;
    QWidget* m_view;
};

VideoPlayerMaker fakePlayerMaker(QStringList* made) {
    return
        [made](const QString& id, const VideoPlayerOptions& options, QWidget* parent) -> std::unique_ptr<VideoPlayer> {
            made->append(id + (options.autoplay ? QStringLiteral(":auto") : QString()));
            return std::make_unique<FakePlayer>(id, parent);
        };
}

UserModel userWithRole(const QString& roleId, const QString& roleName, const QString& stored) {
    UserModel user;
    user.id = QStringLiteral("u-1");
    user.firstName = QStringLiteral("Ali");
    user.role.id = roleId;
    user.role.name = roleName;
    user.role.dashboardConfig = stored;
    return user;
}

QByteArray answerOf(const char* configuration) {
    return QByteArray("{\"object\": ") + configuration + "}";
}

}  // namespace

class TestRoleDashboardPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
    }
    void cleanup() { m_fixture.reset(); }

    // Tabs: an action list ("o key title", "c index", "h") and the tabs and shown tab after it.
    void tabHandling_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("tabs");
        QTest::addColumn<int>("active");
        QTest::newRow("same page twice") << QStringList{"o a A", "o a A"} << "a:A" << 0;
        QTest::newRow("same title, other page") << QStringList{"o a A", "o b A"} << "a:A b:A" << 1;
        QTest::newRow("same page, two titles") << QStringList{"o v One", "o v Two"} << "v:One v:Two" << 1;
        QTest::newRow("close middle, third shown") << QStringList{"o a A", "o b B", "o c C", "c 1"} << "a:A c:C" << 1;
        QTest::newRow("close first, second shown")
            << QStringList{"o a A", "o b B", "o c C", "o b B", "c 0"} << "b:B c:C" << 0;
        QTest::newRow("close shown middle") << QStringList{"o a A", "o b B", "o c C", "o b B", "c 1"} << "a:A c:C" << 1;
        QTest::newRow("close shown last") << QStringList{"o a A", "o b B", "c 1"} << "a:A" << 0;
        QTest::newRow("close right of shown") << QStringList{"o a A", "o b B", "o a A", "c 1"} << "a:A" << 0;
        QTest::newRow("close the only tab") << QStringList{"o a A", "c 0"} << "" << -1;
        QTest::newRow("home keeps tabs") << QStringList{"o a A", "o b B", "h"} << "a:A b:B" << -1;
        QTest::newRow("open again after home") << QStringList{"o a A", "o b B", "h", "o a A"} << "a:A b:B" << 0;
        QTest::newRow("close while home") << QStringList{"o a A", "o b B", "h", "c 0"} << "b:B" << -1;
        QTest::newRow("close out of range") << QStringList{"o a A", "c 3"} << "a:A" << 0;
    }
    void tabHandling() {
        QFETCH(QStringList, actions);
        QFETCH(QString, tabs);
        QFETCH(int, active);
        DashboardTabList list;
        for (const QString& action : actions) {
            const QStringList parts = action.split(u' ');
            if (parts.first() == u"o")
                list.open(parts.at(1), parts.at(2));
            else if (parts.first() == u"c")
                list.close(parts.at(1).toInt());
            else
                list.showHome();
        }
        QStringList shown;
        for (const DashboardTabList::Tab& tab : list.tabs())
            shown.append(tab.pageKey + u':' + tab.title);
        QCOMPARE(shown.join(u' '), tabs);
        QCOMPARE(int(list.activeIndex()), active);
    }

    void catalogueHoldsEveryEntryInOrder() {
        FakePages pages;
        const DashboardPageSource source = pages.source();
        const DashboardPageList list = dashboardPageCatalog(*m_fixture->client, source);
        QCOMPARE(list.size(), 83);
        QCOMPARE(list.first().pageKey, QStringLiteral("video_tutorial"));
        QCOMPARE(list.last().pageKey, QStringLiteral("appointment_booking"));
        QSet<QString> keys;
        QSet<QString> titles;
        for (const DashboardPageDefinition& entry : list) {
            keys.insert(entry.pageKey);
            titles.insert(entry.title);
            QCOMPARE(qAlpha(entry.color), 255);
            QCOMPARE(entry.icon, entry.iconName);
        }
        QCOMPARE(keys.size(), 83);
        QCOMPARE(titles.size(), 83);
        QCOMPARE(dashboardCatalogKeys().size(), 83);
        // Each call is a list of its own.
        DashboardPageList other = dashboardPageCatalog(*m_fixture->client, source);
        DashboardPageDefinition panel;
        panel.pageKey = QStringLiteral("widget_panel_1");
        other.append(panel);
        QCOMPARE(dashboardPageCatalog(*m_fixture->client, source).size(), 83);
    }

    // The catalogue's own titles and descriptions are shown in the interface language: every one
    // has a Russian text in Cyrillic and an English one; texts of a user or a panel stay as written.
    void catalogueTextsAreShownInTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("ru") << "ru";
        QTest::newRow("en") << "en";
    }
    void catalogueTextsAreShownInTheLanguage() {
        QFETCH(QString, language);
        FakePages pages;
        const DashboardPageList list = dashboardPageCatalog(*m_fixture->client, pages.source());
        Tr& tr = *m_fixture->tr;
        const auto restore = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        QCOMPARE(shownCatalogueText(tr, QStringLiteral("Nasiya savdolari")), QStringLiteral("Nasiya savdolari"));
        QVERIFY(tr.setLanguage(language));
        // Names that read the same in that language.
        const QSet<QString> same =
            language == u"ru" ? QSet<QString>{QStringLiteral("Beauty AI")}
                              : QSet<QString>{QStringLiteral("Beauty AI"), QStringLiteral("AI chat"),
                                              QStringLiteral("AI CRM"), QStringLiteral("Velqora Market support")};
        static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
        QStringList untranslated;
        for (const DashboardPageDefinition& entry : list) {
            for (const QString& text : {entry.title, entry.description}) {
                const QString shown = shownCatalogueText(tr, text);
                const bool translated = language == u"ru" ? cyrillic.match(shown).hasMatch() : shown != text;
                if (!translated && !same.contains(text))
                    untranslated.append(text + QStringLiteral(" -> ") + shown);
            }
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));
        for (const QString& own : {QStringLiteral("Savdolarim"), QStringLiteral("Mening panelim"), QString()})
            QCOMPARE(shownCatalogueText(tr, own), own);
    }

    void pagesThisBuildLacksAreLeftOut() {
        FakePages pages;
        pages.missing = {QStringLiteral("SalesScriptsPage"), QStringLiteral("VideoTutorialPage")};
        const DashboardPageSource source = pages.source();
        const DashboardPageList list = dashboardPageCatalog(*m_fixture->client, source);
        QVERIFY(!findDashboardPage(list, QStringLiteral("sales_scripts")));
        // The video page is the dashboards' own.
        QVERIFY(findDashboardPage(list, QStringLiteral("video_tutorial")));
        QCOMPARE(list.size(), 82);
    }

    void iconLookup_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("known") << "map_outlined"
                               << "map_outlined";
        QTest::newRow("catalogue icon not in the table") << "rate_review_outlined"
                                                         << "fallback";
        QTest::newRow("panel icon") << "dashboard_customize_rounded"
                                    << "fallback";
        QTest::newRow("capital first letter") << "Map_outlined"
                                              << "fallback";
        QTest::newRow("spaces kept") << " map_outlined"
                                     << "fallback";
        QTest::newRow("empty") << ""
                               << "fallback";
    }
    void iconLookup() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(dashboardIcon(name, QStringLiteral("fallback")), expected);
        QCOMPARE(dashboardIconNames().size(), 68);
    }

    // Every name a dashboard may draw is drawn, the outlined and rounded ones from the icon
    // package rather than the font's plain glyph.
    void everyDashboardIconDraws() {
        FakePages pages;
        const DashboardPageSource source = pages.source();
        QStringList names = dashboardIconNames();
        for (const DashboardPageDefinition& entry : dashboardPageCatalog(*m_fixture->client, source))
            names.append(entry.icon);
        names.append(QStringLiteral("dashboard_customize_rounded"));
        for (const QString& name : names) {
            QVERIFY2(AppIcons::exists(name), qPrintable(name));
            if (name.endsWith(QLatin1String("_outlined")) || name.endsWith(QLatin1String("_rounded")))
                QVERIFY2(AppIcons::drawingPath(name).startsWith(QLatin1String(":/icons/material/")), qPrintable(name));
        }
    }

    void businessPagesWaitForTheBusinessId() {
        runTask(m_fixture->userStorage->setBusinessId(QString()));
        FakePages pages;
        const DashboardPageSource source = pages.source();
        const DashboardPageList list = dashboardPageCatalog(*m_fixture->client, source);
        const DashboardPageDefinition* entry = findDashboardPage(list, QStringLiteral("birthday_greetings"));
        QVERIFY(entry);
        std::unique_ptr<QWidget> first = entry->builder();
        std::unique_ptr<QWidget> second = entry->builder();
        QVERIFY(first.get() != second.get());
        QTRY_COMPARE(pages.built.size(), 2);
        auto* page = dynamic_cast<NamedPage*>(first->findChild<QWidget*>(QStringLiteral("namedPage")));
        QVERIFY(page);
        QCOMPARE(page->m_name, QStringLiteral("BirthdayGreetingsPage"));
        QCOMPARE(page->m_businessId, QString());
    }

    void videoIdOfLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("id");  // empty: none
        const QString id = QStringLiteral("dQw4w9WgXcQ");
        QTest::newRow("short link") << "https://youtu.be/dQw4w9WgXcQ" << id;
        QTest::newRow("short link, more segments and query") << "https://youtu.be/dQw4w9WgXcQ/x?t=4" << id;
        QTest::newRow("watch") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ" << id;
        QTest::newRow("watch, v later") << "https://m.youtube.com/watch?feature=share&v=dQw4w9WgXcQ" << id;
        QTest::newRow("shorts") << "https://youtube.com/shorts/dQw4w9WgXcQ" << id;
        QTest::newRow("embed") << "https://www.youtube.com/embed/dQw4w9WgXcQ?start=3" << id;
        QTest::newRow("live with empty v") << "https://www.youtube.com/live/dQw4w9WgXcQ?v=" << id;
        QTest::newRow("bare id") << "dQw4w9WgXcQ" << id;
        QTest::newRow("angle brackets") << "<https://youtu.be/dQw4w9WgXcQ>" << id;
        QTest::newRow("parentheses and spaces") << "  ((https://youtu.be/dQw4w9WgXcQ))  " << id;
        QTest::newRow("square brackets") << "[dQw4w9WgXcQ]" << id;
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("shorts with nothing after") << "https://www.youtube.com/shorts"
                                                   << "";
        QTest::newRow("ten characters") << "dQw4w9WgXc"
                                        << "";
        QTest::newRow("twelve characters") << "dQw4w9WgXcQQ"
                                           << "";
        QTest::newRow("no scheme, short host") << "youtu.be/dQw4w9WgXcQ"
                                               << "";
        QTest::newRow("no scheme, watch") << "www.youtube.com/watch?v=dQw4w9WgXcQ"
                                          << "";
        QTest::newRow("other site") << "https://example.com/watch?v=dQw4w9WgXcQ"
                                    << "";
        QTest::newRow("markup in v") << "https://www.youtube.com/watch?v=%22%3E%3Cscript%3E"
                                     << "";
        QTest::newRow("quote in segment") << "https://youtu.be/ab'cd"
                                          << "";
        QTest::newRow("bare id with quote") << "dQw4w9'gXcQ"
                                            << "";
    }
    void videoIdOfLinks() {
        QFETCH(QString, link);
        QFETCH(QString, id);
        QCOMPARE(VideoTutorialPage::videoIdOf(link).value_or(QString()), id);
    }

    void videoPageShowsThePlayerOrTheMessage_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<bool>("player");
        QTest::newRow("embedded player") << "https://youtu.be/dQw4w9WgXcQ" << true << true;
        QTest::newRow("page with player") << "https://youtu.be/dQw4w9WgXcQ" << false << true;
        QTest::newRow("embedded message") << "" << true << false;
        QTest::newRow("page with message") << "not a link" << false << false;
    }
    void videoPageShowsThePlayerOrTheMessage() {
        QFETCH(QString, link);
        QFETCH(bool, embedded);
        QFETCH(bool, player);
        QStringList made;
        VideoTutorialPage page(link, embedded, fakePlayerMaker(&made));
        page.resize(800, 600);
        page.show();
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("videoTutorialTitle")) != nullptr, !embedded);
        auto* message = page.findChild<QLabel*>(QStringLiteral("videoTutorialMessage"));
        QCOMPARE(message != nullptr, !player);
        if (message)
            QCOMPARE(message->text(), QStringLiteral("Video havolasi noto‘g‘ri yoki kiritilmagan."));
        QCOMPARE(made, player ? QStringList{QStringLiteral("dQw4w9WgXcQ")} : QStringList{});
        if (player) {
            QWidget* view = page.findChild<QWidget*>(QStringLiteral("fakePlayer"));
            QVERIFY(view);
            QVERIFY(view->width() <= 1100);
            QCOMPARE(view->height(), view->width() * 9 / 16);
        }
    }

    void embedAddressCarriesOnlyCheckedIds() {
        const QUrl host(QStringLiteral("http://127.0.0.1:9/"));
        const QUrl address = videoEmbedAddress(host, QStringLiteral("dQw4w9WgXcQ"), VideoPlayerOptions{});
        QCOMPARE(
            address.toString(),
            QStringLiteral("http://127.0.0.1:9/embed/dQw4w9WgXcQ?autoplay=0&cc_load_policy=1&cc_lang_pref=en&start=0"));
        QVERIFY(videoEmbedAddress(host, QStringLiteral("../x"), VideoPlayerOptions{}).isEmpty());
        QVERIFY(videoEmbedAddress(host, QStringLiteral("a?b"), VideoPlayerOptions{}).isEmpty());
        QVERIFY(videoEmbedAddress(QUrl(), QStringLiteral("dQw4w9WgXcQ"), VideoPlayerOptions{}).isEmpty());
        QVERIFY(!webVideoPlayerMaker(QUrl()));
    }

    // The resolver: what the server and the stored copy say, and which page is chosen.
    void resolverChoosesThePage_data() {
        QTest::addColumn<QString>("roleId");
        QTest::addColumn<int>("status");  // 0: the server cannot be reached
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("dashboard");
        QTest::addColumn<bool>("storedHanded");
        QTest::addColumn<int>("requests");  // counted when the server answers
        QTest::newRow("empty items, a menu")
            << "r-agent" << 200 << answerOf("{\"items\": [], \"menu\": [{\"pageKey\": \"trades\"}]}") << "" << true
            << false << 1;
        QTest::newRow("not 200, nothing stored") << "r-agent" << 404 << answerOf("{}") << "" << false << false << 1;
        QTest::newRow("unreachable, stored items")
            << "r-agent" << 0 << QByteArray() << "{\"items\": [{\"pageKey\": \"trades\"}]}" << true << true << 0;
        QTest::newRow("server items, stored too") << "r-agent" << 200 << answerOf("{\"items\": []}")
                                                  << "{\"items\": [{\"pageKey\": \"x\"}]}" << true << true << 1;
        QTest::newRow("stored list") << "r-agent" << 404 << answerOf("{}") << "[{\"items\": []}]" << false << false
                                     << 1;
        QTest::newRow("stored null") << "r-agent" << 404 << answerOf("{}") << "null" << false << false << 1;
        QTest::newRow("stored broken") << "r-agent" << 404 << answerOf("{}") << "{\"items\": [" << false << false << 1;
        QTest::newRow("stored without items")
            << "r-agent" << 404 << answerOf("{}") << "{\"menu\": []}" << false << true << 1;
        QTest::newRow("server fails, stored items")
            << "r-agent" << 500 << answerOf("{}") << "{\"items\": [{\"pageKey\": \"trades\"}]}" << true << true << 1;
        QTest::newRow("no role") << "" << 200 << answerOf("{\"items\": []}") << "" << false << false << 0;
    }
    void resolverChoosesThePage() {
        QFETCH(QString, roleId);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, stored);
        QFETCH(bool, dashboard);
        QFETCH(bool, storedHanded);
        QFETCH(int, requests);
        if (status > 0)
            m_fixture->server.on("GET", QString::fromLatin1(kAgentConfigPath), FakeResponse::json(status, answer));
        else
            m_fixture->server.on("GET", QString::fromLatin1(kAgentConfigPath), FakeResponse::drop());
        runTask(m_fixture->userStorage->setUser(userWithRole(roleId, QString(), stored)));
        std::optional<RoleDashboardChoice> chosen;
        int fallbacks = 0;
        RoleDashboardResolverPage resolver(
            *m_fixture->client,
            [&fallbacks] {
                ++fallbacks;
                return std::make_unique<QLabel>(QStringLiteral("fixed"));
            },
            [&chosen](const RoleDashboardChoice& choice) {
                chosen = choice;
                return std::make_unique<QLabel>(QStringLiteral("dashboard"));
            },
            *m_fixture->tr);
        QTRY_VERIFY(resolver.current());
        QCOMPARE(chosen.has_value(), dashboard);
        QCOMPARE(fallbacks, dashboard ? 0 : 1);
        if (chosen) {
            QCOMPARE(chosen->roleId, roleId);
            QCOMPARE(chosen->title, QString());
            QCOMPARE(chosen->storedConfig.has_value(), storedHanded);
        }
        // A dropped connection may be tried again by the client; otherwise one request or none.
        if (status > 0)
            QCOMPARE(m_fixture->server.requestCount(), qsizetype(requests));
    }

    // A read that got no answer of the server, with no copy stored, decides nothing: the failure
    // is told with a retry, and the retry decides on the answer it gets.
    void resolverTellsAFailedReadAndTriesAgain_data() {
        QTest::addColumn<int>("misbehaviour");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("dashboard");
        QTest::newRow("500, then items") << 0 << answerOf("{\"items\": []}") << true;
        QTest::newRow("a proxy's page with 200, then none stored") << 1 << QByteArray("{}") << false;
        QTest::newRow("no answer, then items") << 2 << answerOf("{\"items\": []}") << true;
    }
    void resolverTellsAFailedReadAndTriesAgain() {
        QFETCH(int, misbehaviour);
        QFETCH(QByteArray, answer);
        QFETCH(bool, dashboard);
        const QList<FakeResponse> failing{
            FakeResponse::json(500, QByteArray("{}")),
            FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html"),
            FakeResponse::drop(),
        };
        m_fixture->server.on("GET", QString::fromLatin1(kAgentConfigPath), failing[misbehaviour]);
        runTask(m_fixture->userStorage->setUser(userWithRole(QStringLiteral("r-agent"), QString(), QString())));
        int fallbacks = 0;
        int dashboards = 0;
        RoleDashboardResolverPage resolver(
            *m_fixture->client,
            [&fallbacks] {
                ++fallbacks;
                return std::make_unique<QLabel>(QStringLiteral("fixed"));
            },
            [&dashboards](const RoleDashboardChoice&) {
                ++dashboards;
                return std::make_unique<QLabel>(QStringLiteral("dashboard"));
            },
            *m_fixture->tr);
        resolver.show();
        const auto shownFailure = [&resolver]() -> ErrorAndRetry* {
            auto* box = resolver.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"));
            return box && box->isVisible() ? box : nullptr;
        };
        QTRY_VERIFY(shownFailure());
        QVERIFY(shownFailure()->message().startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ")));
        QVERIFY(!resolver.current());
        QCOMPARE(fallbacks + dashboards, 0);

        m_fixture->server.on("GET", QString::fromLatin1(kAgentConfigPath),
                             FakeResponse::json(dashboard ? 200 : 404, answer));
        shownFailure()->findChild<QPushButton*>()->click();
        QTRY_VERIFY(resolver.current());
        QCOMPARE(dashboards, dashboard ? 1 : 0);
        QCOMPARE(fallbacks, dashboard ? 0 : 1);
        QVERIFY(!shownFailure());
    }

    void resolverSaysWhenThePageCannotBeBuilt() {
        runTask(m_fixture->userStorage->setUser(userWithRole(QString(), QString(), QString())));
        RoleDashboardResolverPage resolver(
            *m_fixture->client,
            []() -> std::unique_ptr<QWidget> { throw std::runtime_error("the page has no argument username"); },
            [](const RoleDashboardChoice&) { return std::make_unique<QLabel>(); }, *m_fixture->tr);
        QTRY_VERIFY(resolver.current());
        QCOMPARE(resolver.current()->objectName(), QStringLiteral("roleDashboardResolverError"));
        QCOMPARE(static_cast<QLabel*>(resolver.current())->text(), QStringLiteral("Sahifani ochib bo‘lmadi"));
    }

    void dashboardGridColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("1099") << 1099 << 2;
        QTest::newRow("1100") << 1100 << 4;
        QTest::newRow("650") << 650 << 2;
        QTest::newRow("649") << 649 << 1;
    }
    void dashboardGridColumns() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(role_dashboards::dashboardGridColumns(width), columns);
    }

    // A card is white with dark words, filled with its own colour and written in white while the
    // mouse is over it, and white again once it leaves.
    void aCardUnderTheMouseTakesItsColour() {
        const QString before = qApp->styleSheet();
        const auto restore = qScopeGuard([before] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        m_fixture->server.on("GET", QString::fromLatin1(kAgentConfigPath),
                             FakeResponse::json(200, answerOf(kAgentConfig)));
        FakePages pages;
        QStringList made;
        RoleDashboardPage page(RoleDashboardServices{*m_fixture->client, *m_fixture->tr, pages.source(),
                                                     fakePlayerMaker(&made), [] {}},
                               QStringLiteral("r-agent"), QStringLiteral("Agent"), std::nullopt);
        page.resize(1200, 800);
        page.show();
        QTRY_VERIFY(!page.loading());
        const QList<QWidget*> cells = page.findChildren<QWidget*>(QStringLiteral("dashboardCell"));
        QCOMPARE(cells.size(), 5);
        // The products' card is configured black.
        QWidget* card = cells.at(2)->findChild<QWidget*>(QStringLiteral("dashboardCard"));
        auto* title = card->findChild<QLabel*>(QStringLiteral("dashboardCardTitle"));
        const auto ground = [card] { return card->grab().toImage().pixelColor(card->width() / 2, 3); };
        const auto ink = [title] { return title->palette().color(QPalette::WindowText); };
        QTRY_COMPARE(ground(), QColor(Qt::white));
        QCOMPARE(ink(), QColor(0x11, 0x18, 0x27));
        QEnterEvent enter(QPointF(5, 5), card->mapTo(&page, QPointF(5, 5)), card->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(card, &enter);
        QCOMPARE(ground(), QColor(Qt::black));
        QCOMPARE(ink(), QColor(Qt::white));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(card, &leave);
        QCOMPARE(ground(), QColor(Qt::white));
        QCOMPARE(ink(), QColor(0x11, 0x18, 0x27));
    }

    void dashboardShowsCardsAndOpensTabs() {
        m_fixture->server.on("GET", QString::fromLatin1(kAgentConfigPath),
                             FakeResponse::json(200, answerOf(kAgentConfig)));
        FakePages pages;
        QStringList made;
        int signOuts = 0;
        RoleDashboardPage page(RoleDashboardServices{*m_fixture->client, *m_fixture->tr, pages.source(),
                                                     fakePlayerMaker(&made), [&signOuts] { ++signOuts; }},
                               QStringLiteral("r-agent"), QStringLiteral("Agent"), std::nullopt);
        page.resize(1200, 800);
        page.show();
        QTRY_VERIFY(!page.loading());
        // The attendance switch stands above the cards.
        auto* grid = page.findChild<QWidget*>(QStringLiteral("roleDashboardGrid"));
        QVERIFY(grid && grid->findChild<seller_dashboard::PersistentCheckInToggle*>());
        const QList<QWidget*> cells = page.findChildren<QWidget*>(QStringLiteral("dashboardCell"));
        QCOMPARE(cells.size(), 5);
        QStringList titles;
        for (QWidget* cell : cells) {
            auto* title = cell->findChild<QLabel*>(QStringLiteral("dashboardCardTitle"));
            titles.append(title ? title->text() : QStringLiteral("(empty)"));
        }
        QCOMPARE(titles,
                 (QStringList{QStringLiteral("Savdolarim"), QStringLiteral("(empty)"), QStringLiteral("Mahsulotlar"),
                              QStringLiteral("Video darslik"), QStringLiteral("Mijozlar")}));

        const auto click = [&](int cell) {
            QWidget* card = cells.at(cell)->findChild<QWidget*>(QStringLiteral("dashboardCard"));
            QVERIFY(card);
            QTest::mouseClick(card, Qt::LeftButton);
        };
        click(0);
        click(0);
        QCOMPARE(page.tabs().tabs().size(), 1);
        QCOMPARE(pages.built, QStringList{QStringLiteral("FetchTradesPage")});
        click(3);
        QCOMPARE(made, QStringList{QStringLiteral("dQw4w9WgXcQ")});
        page.open(QStringLiteral("products"), QStringLiteral("Mahsulotlar"), {});
        QCOMPARE(page.tabs().activeIndex(), 2);
        // On a wide window the video tab that is not shown plays beside the shown one.
        QWidget* video = page.tabPage(1);
        QTRY_VERIFY(video->isVisible());
        QVERIFY(page.tabPage(2)->isVisible());
        QVERIFY(!page.tabPage(0)->isVisible());
        // Closing a tab left of the shown one keeps the shown page.
        QWidget* shown = page.tabPage(2);
        page.close(0);
        QCOMPARE(page.tabPage(page.tabs().activeIndex()), shown);
        page.open(QStringLiteral("nope"), QStringLiteral("x"), {});
        QCOMPARE(page.tabs().tabs().size(), 2);
        page.showHome();
        QCOMPARE(page.tabs().activeIndex(), -1);
        QCOMPARE(page.tabs().tabs().size(), 2);
        QTest::mouseClick(page.findChild<QWidget*>(QStringLiteral("roleDashboardSignOut")), Qt::LeftButton);
        QCOMPARE(signOuts, 1);
    }

    void cardsFollowTheLanguageAndTabsKeepTheirTitles() {
        m_fixture->server.on("GET", QString::fromLatin1(kAgentConfigPath),
                             FakeResponse::json(200, answerOf(kTranslatedConfig)));
        FakePages pages;
        RoleDashboardPage page(RoleDashboardServices{*m_fixture->client, *m_fixture->tr, pages.source(), {}, {}},
                               QStringLiteral("r-agent"), QStringLiteral("Agent"), std::nullopt);
        page.resize(900, 700);
        page.show();
        QTRY_VERIFY(!page.loading());
        const auto cardTitles = [&page] {
            QStringList titles;
            for (QLabel* label : page.findChildren<QLabel*>(QStringLiteral("dashboardCardTitle"))) {
                if (label->isVisibleTo(&page))
                    titles.append(label->text());
            }
            return titles;
        };
        // Cards laid into the shown grid are shown at the next turn of the event loop.
        QTRY_COMPARE(cardTitles(), (QStringList{QStringLiteral("Savdo"), QStringLiteral("Mahsulotlar")}));
        page.open(QStringLiteral("trades"), QStringLiteral("Savdo"), {});
        page.showHome();
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        // Only a translation that passes the text rule replaces the card's own title; the
        // catalogue's title it falls back to is in the language too.
        QTRY_COMPARE(cardTitles(), (QStringList{QStringLiteral("Продажи"), QStringLiteral("Товары")}));
        QCOMPARE(page.tabs().tabs().first().title, QStringLiteral("Savdo"));
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
    }

    // A tab titled by the catalogue's own title reads in the chosen language and follows a change.
    void catalogueTitledTabsFollowTheLanguage() {
        m_fixture->server.on("GET", QString::fromLatin1(kAgentConfigPath),
                             FakeResponse::json(200, answerOf(kTranslatedConfig)));
        FakePages pages;
        RoleDashboardPage page(RoleDashboardServices{*m_fixture->client, *m_fixture->tr, pages.source(), {}, {}},
                               QStringLiteral("r-agent"), QStringLiteral("Agent"), std::nullopt);
        page.resize(900, 700);
        page.show();
        QTRY_VERIFY(!page.loading());
        const auto tabTexts = [&page] {
            QStringList texts;
            for (QPushButton* tab : page.findChildren<QPushButton*>(QStringLiteral("roleDashboardTab")))
                texts.append(tab->text());
            return texts;
        };
        page.open(QStringLiteral("trades"), QStringLiteral("Savdolar"), {});
        QTRY_COMPARE(tabTexts(), QStringList{QStringLiteral("Savdolar")});
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QTRY_COMPARE(tabTexts(), QStringList{m_fixture->tr->text(QStringLiteral("Savdolar"))});
        QVERIFY(tabTexts().first() != QStringLiteral("Savdolar"));
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
    }

    void dashboardFallsBackToTheStoredCopy_data() {
        QTest::addColumn<int>("status");  // 0: the connection drops
        QTest::newRow("no configuration on the server") << 404;
        QTest::newRow("server failing") << 500;
        QTest::newRow("server unreachable") << 0;
    }
    void dashboardFallsBackToTheStoredCopy() {
        QFETCH(int, status);
        m_fixture->server.on("GET", QString::fromLatin1(kAgentConfigPath),
                             status ? FakeResponse::json(status, QByteArray("{}")) : FakeResponse::drop());
        FakePages pages;
        const DashboardObject stored =
            toolkit::json::parse(
                std::string_view("{\"items\": [{\"pageKey\": \"trades\"}], \"menu\": [{\"pageKey\": \"products\", "
                                 "\"children\": [{\"pageKey\": \"nope\"}, {\"pageKey\": \"trades\"}]}]}"))
                .as_object();
        RoleDashboardPage page(RoleDashboardServices{*m_fixture->client, *m_fixture->tr, pages.source(), {}, {}},
                               QStringLiteral("r-agent"), QStringLiteral("Agent"), stored);
        page.resize(900, 700);
        page.show();
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.items().size(), 1);
        QCOMPARE(page.menu().size(), 1);
        // The group opens nothing; of its children only the known one is there.
        QCOMPARE(page.findChildren<QPushButton*>(QStringLiteral("roleDashboardDrawerChild")).size(), 1);
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestRoleDashboardPages)
#include "test_role_dashboard_pages.moc"
