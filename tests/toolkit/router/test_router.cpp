#include "toolkit/router/router.h"
#include "support/main/test_main.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace toolkit::router;
using namespace std::chrono_literals;

namespace {

// A page that keeps what it was built with.
class Probe : public QWidget {
public:
    Probe(const QString& name, RouteState built, QWidget* parent = nullptr)
        : QWidget(parent), state(std::move(built)) {
        setObjectName(name);
    }
    RouteState state;
};

// A page made in its place, as the builder is offered; it counts its moves to another parent.
class HostedProbe : public Probe {
public:
    HostedProbe(const QString& name, const RouteState& built) : Probe(name, built, built.host) {}
    int moves = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ParentChange)
            ++moves;
        return Probe::event(event);
    }
};

PageBuilder probe(const QString& name) {
    return [name](const RouteState& state) { return std::make_unique<Probe>(name, state); };
}

Route page(const QString& path, const QString& name, std::vector<Route> children = {}, const QString& routeName = {}) {
    return Route{.path = path, .name = routeName, .builder = probe(name), .routes = std::move(children)};
}

class Frame : public ShellFrame {
public:
    Frame() {
        setObjectName(QStringLiteral("frame"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(navigator());
    }
    void showLocation(const RouteState& state) override { shown.append(state.location); }
    QStringList shown;
};

class Notifier : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void changed(int value);
};

struct Counters {
    int framesBuilt = 0;
};

RouterConfig tableConfig(Counters* counters = nullptr) {
    RouterConfig config;
    config.routes = {
        page(QStringLiteral("/"), QStringLiteral("home")),
        page(QStringLiteral("/login"), QStringLiteral("login")),
        page(QStringLiteral("/dup"), QStringLiteral("dupFirst")),
        page(QStringLiteral("/dup"), QStringLiteral("dupSecond")),
        page(QStringLiteral("/x/:id"), QStringLiteral("xParam")),
        page(QStringLiteral("/x/new"), QStringLiteral("xNew")),
        ShellRoute{
            .builder =
                [counters](const RouteState&) {
                    if (counters) {
                        ++counters->framesBuilt;
                    }
                    return std::make_unique<Frame>();
                },
            .routes =
                {
                    page(QStringLiteral("/a"), QStringLiteral("a")),
                    page(QStringLiteral("/c"), QStringLiteral("customers"),
                         {page(QStringLiteral("customerDetail"), QStringLiteral("customerDetail"), {},
                               QStringLiteral("customer_detail"))}),
                    page(QStringLiteral("/sales-scripts"), QStringLiteral("scripts")),
                    page(QStringLiteral("/sales-scripts/:id"), QStringLiteral("script"), {}, QStringLiteral("script")),
                    page(QStringLiteral("/chat/:room"), QStringLiteral("room"),
                         {page(QStringLiteral("messages/:message"), QStringLiteral("message"))}),
                    page(QStringLiteral("/products"), QStringLiteral("products")),
                },
        },
        page(QStringLiteral("/task/add"), QStringLiteral("taskAdd")),
        page(QStringLiteral("/picker"), QStringLiteral("picker")),
    };
    config.errorBuilder = [](const RouteState& state) {
        return std::make_unique<Probe>(QStringLiteral("error"), state);
    };
    return config;
}

QString pageName(const Router& router) {
    return router.currentPage() ? router.currentPage()->objectName() : QString();
}

const Probe* currentProbe(const Router& router) {
    return dynamic_cast<const Probe*>(router.currentPage());
}

QString describe(const QMap<QString, QString>& values) {
    QStringList pairs;
    for (auto it = values.begin(); it != values.end(); ++it) {
        pairs.append(it.key() + QLatin1Char('=') + it.value());
    }
    return pairs.join(QLatin1Char(';'));
}

Frame* frameOf(QWidget* page) {
    for (QWidget* w = page; w; w = w->parentWidget()) {
        if (auto* frame = dynamic_cast<Frame*>(w)) {
            return frame;
        }
    }
    return nullptr;
}

QCoro::Task<> awaitPush(Router* router, QString location, std::optional<std::any>* answer) {
    *answer = co_await router->push(std::move(location));
}

// A redirect that answers after a turn of the event loop, from rules "from>to" ("!throw" fails).
Redirect ruleRedirect(QMap<QString, QString> rules) {
    return [rules](const RouteState& state) -> QCoro::Task<std::optional<QString>> {
        const QString location = state.location;
        co_await QCoro::sleepFor(1ms);
        if (!rules.contains(location)) {
            co_return std::nullopt;
        }
        if (rules.value(location) == QStringLiteral("!throw")) {
            throw std::runtime_error("storage unavailable");
        }
        co_return rules.value(location);
    };
}

}  // namespace

Q_DECLARE_METATYPE(toolkit::router::RouteError)

class TestRouter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matching_data();
    void matching();
    void unknownPathShowsErrorBuilderPage();
    void builtInErrorPageShowsPlainText();
    void childRouteStacksAboveParent();
    void pageKeptOnlyForSameLocation();
    void shellFramesChildPages();
    void pagesCanBeMadeInTheirPlace();
    void redirects_data();
    void redirects();
    void refreshRerunsRedirect();
    void refreshRerunsPendingNavigation();
    void newerNavigationSupersedesPendingRedirect();
    void supersededPushAnswersNothing();
    void destroyedWhileRedirectPending();
    void pushPopWithResult();
    void pageRemovedByGoAnswersNothing();
    void pushGoesThroughRedirect();
    void popFromPageHandler();
    void builderFailure_data();
    void builderFailure();
    void shellFrameFailureShowsErrorPage();
    void pushedBuildFailureCanBePoppedBack();
    void namedLocationRoundTrip_data();
    void namedLocationRoundTrip();
    void namedLocationRefusesUnknown();
};

void TestRouter::matching_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("current");

    QTest::newRow("root") << "/"
                          << "home"
                          << ""
                          << ""
                          << "/";
    QTest::newRow("empty location") << ""
                                    << "home"
                                    << ""
                                    << ""
                                    << "/";
    QTest::newRow("literal") << "/login"
                             << "login"
                             << ""
                             << ""
                             << "/login";
    QTest::newRow("trailing slash") << "/login/"
                                    << "login"
                                    << ""
                                    << ""
                                    << "/login";
    QTest::newRow("query takes no part in matching") << "/login?x=1"
                                                     << "login"
                                                     << ""
                                                     << "x=1"
                                                     << "/login?x=1";
    QTest::newRow("shell child") << "/a"
                                 << "a"
                                 << ""
                                 << ""
                                 << "/a";
    QTest::newRow("first of equal routes wins") << "/dup"
                                                << "dupFirst"
                                                << ""
                                                << ""
                                                << "/dup";
    QTest::newRow("earlier param route wins over later literal") << "/x/new"
                                                                 << "xParam"
                                                                 << "id=new"
                                                                 << ""
                                                                 << "/x/new";
    QTest::newRow("list route") << "/sales-scripts"
                                << "scripts"
                                << ""
                                << ""
                                << "/sales-scripts";
    QTest::newRow("prefix match falls through to next route") << "/sales-scripts/12"
                                                              << "script"
                                                              << "id=12"
                                                              << ""
                                                              << "/sales-scripts/12";
    QTest::newRow("encoded path param") << "/sales-scripts/a%20b%2Fc"
                                        << "script"
                                        << "id=a b/c"
                                        << ""
                                        << "/sales-scripts/a%20b%2Fc";
    QTest::newRow("utf-8 path param") << "/sales-scripts/caf%C3%A9"
                                      << "script"
                                      << "id=café"
                                      << ""
                                      << "/sales-scripts/caf%C3%A9";
    QTest::newRow("nested child params") << "/chat/r1/messages/m2"
                                         << "message"
                                         << "message=m2;room=r1"
                                         << ""
                                         << "/chat/r1/messages/m2";
    QTest::newRow("child route") << "/c/customerDetail?customerId=7"
                                 << "customerDetail"
                                 << ""
                                 << "customerId=7"
                                 << "/c/customerDetail?customerId=7";
    QTest::newRow("query decoded") << "/products?name=caf%C3%A9&q=a%26b%3Dc"
                                   << "products"
                                   << ""
                                   << "name=café;q=a&b=c"
                                   << "/products?name=caf%C3%A9&q=a%26b%3Dc";
    QTest::newRow("plus stays plus") << "/products?phone=+998%2090"
                                     << "products"
                                     << ""
                                     << "phone=+998 90"
                                     << "/products?phone=+998%2090";
    QTest::newRow("first of repeated keys") << "/products?tab=1&tab=2"
                                            << "products"
                                            << ""
                                            << "tab=1"
                                            << "/products?tab=1&tab=2";
    QTest::newRow("key without value") << "/products?add"
                                       << "products"
                                       << ""
                                       << "add="
                                       << "/products?add";
    QTest::newRow("fragment dropped") << "/products?tab=2#top"
                                      << "products"
                                      << ""
                                      << "tab=2"
                                      << "/products?tab=2";
    QTest::newRow("trailing slash before query") << "/products/?tab=2"
                                                 << "products"
                                                 << ""
                                                 << "tab=2"
                                                 << "/products?tab=2";
    QTest::newRow("unknown path") << "/nowhere"
                                  << "error"
                                  << ""
                                  << ""
                                  << "/nowhere";
    QTest::newRow("case sensitive") << "/LOGIN"
                                    << "error"
                                    << ""
                                    << ""
                                    << "/LOGIN";
    QTest::newRow("too many segments") << "/sales-scripts/1/2"
                                       << "error"
                                       << ""
                                       << ""
                                       << "/sales-scripts/1/2";
    QTest::newRow("empty segment") << "/c//customerDetail"
                                   << "error"
                                   << ""
                                   << ""
                                   << "/c//customerDetail";
    QTest::newRow("param needs a value") << "/x"
                                         << "error"
                                         << ""
                                         << ""
                                         << "/x";
    QTest::newRow("relative location") << "login"
                                       << "error"
                                       << ""
                                       << ""
                                       << "login";
}

void TestRouter::matching() {
    QFETCH(QString, location);
    QFETCH(QString, page);
    QFETCH(QString, params);
    QFETCH(QString, query);
    QFETCH(QString, current);

    Router router(tableConfig());
    router.go(location);
    QCOMPARE(pageName(router), page);
    QCOMPARE(router.currentLocation(), current);
    const Probe* probe = currentProbe(router);
    QVERIFY(probe);
    QCOMPARE(probe->state.location, current);
    QCOMPARE(describe(probe->state.pathParams), params);
    QCOMPARE(describe(probe->state.queryParams), query);
}

void TestRouter::unknownPathShowsErrorBuilderPage() {
    Router router(tableConfig());
    router.go(QStringLiteral("/nowhere?x=1"), 42);
    QCOMPARE(pageName(router), QStringLiteral("error"));
    const Probe* probe = currentProbe(router);
    QCOMPARE(probe->state.error, RouteError::NotFound);
    QCOMPARE(probe->state.query(QStringLiteral("x")), QStringLiteral("1"));
    QCOMPARE(*probe->state.extraIf<int>(), 42);
    QVERIFY(probe->state.errorText.contains(QStringLiteral("/nowhere?x=1")));
    QVERIFY(!router.canPop());
}

void TestRouter::builtInErrorPageShowsPlainText() {
    RouterConfig config = tableConfig();
    config.errorBuilder = nullptr;
    Router router(std::move(config));
    router.go(QStringLiteral("/<b>bold</b>"));
    auto* label = qobject_cast<QLabel*>(router.currentPage());
    QVERIFY(label);
    QCOMPARE(label->objectName(), QStringLiteral("routerErrorPage"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->text().contains(QStringLiteral("/<b>bold</b>")));
}

void TestRouter::childRouteStacksAboveParent() {
    Router router(tableConfig());
    router.go(QStringLiteral("/c"));
    const QPointer<QWidget> list = router.currentPage();
    router.go(QStringLiteral("/c/customerDetail?customerId=7"));
    QCOMPARE(pageName(router), QStringLiteral("customerDetail"));
    QVERIFY(router.canPop());

    QVERIFY(router.pop());
    QCOMPARE(router.currentLocation(), QStringLiteral("/c"));
    QCOMPARE(router.currentPage(), list.data());  // the list was kept, not rebuilt
    QVERIFY(currentProbe(router)->state.queryParams.isEmpty());
    QVERIFY(!router.canPop());
}

void TestRouter::pageKeptOnlyForSameLocation() {
    Router router(tableConfig());
    router.go(QStringLiteral("/products?x=1"));
    const QPointer<QWidget> first = router.currentPage();

    router.go(QStringLiteral("/products?x=1"));
    QCOMPARE(router.currentPage(), first.data());

    router.go(QStringLiteral("/products?x=2"));
    QVERIFY(router.currentPage() != first.data());
    QTRY_VERIFY(first.isNull());

    const QPointer<QWidget> second = router.currentPage();
    router.go(QStringLiteral("/products?x=2"), QStringList{QStringLiteral("new data")});
    QVERIFY(router.currentPage() != second.data());
    QCOMPARE(currentProbe(router)->state.extraIf<QStringList>()->size(), 1);
    QTRY_VERIFY(second.isNull());
}

void TestRouter::shellFramesChildPages() {
    Counters counters;
    Router router(tableConfig(&counters));
    router.go(QStringLiteral("/a"));
    const QPointer<QWidget> a = router.currentPage();
    const QPointer<Frame> frame = frameOf(a);
    QVERIFY(frame);
    QCOMPARE(a->parentWidget(), frame->navigator());
    QCOMPARE(frame->navigator()->currentWidget(), a.data());
    QCOMPARE(frame->shown, QStringList{QStringLiteral("/a")});

    router.go(QStringLiteral("/c"));
    QCOMPARE(frameOf(router.currentPage()), frame.data());
    QCOMPARE(frame->shown, (QStringList{QStringLiteral("/a"), QStringLiteral("/c")}));
    QTRY_VERIFY(a.isNull());

    // Pushed shell pages stack inside the same frame; a top-level page covers the frame.
    router.push(QStringLiteral("/sales-scripts/5"));
    QCOMPARE(frameOf(router.currentPage()), frame.data());
    QCOMPARE(frame->navigator()->count(), 2);
    router.push(QStringLiteral("/task/add"));
    QCOMPARE(pageName(router), QStringLiteral("taskAdd"));
    QCOMPARE(router.currentPage()->parentWidget(), &router);
    QVERIFY(!frameOf(router.currentPage()));

    QVERIFY(router.pop());
    QCOMPARE(pageName(router), QStringLiteral("script"));
    QCOMPARE(frame->shown.last(), QStringLiteral("/sales-scripts/5"));
    QVERIFY(router.pop());
    QCOMPARE(pageName(router), QStringLiteral("customers"));
    QCOMPARE(frame->navigator()->currentWidget(), router.currentPage());

    router.go(QStringLiteral("/login"));
    QCOMPARE(router.currentPage()->parentWidget(), &router);
    QTRY_VERIFY(frame.isNull());

    router.go(QStringLiteral("/a"));
    QVERIFY(frameOf(router.currentPage()));
    QCOMPARE(counters.framesBuilt, 2);

    // A shell page pushed above a top-level page gets a frame of its own, which leaves with it.
    router.go(QStringLiteral("/task/add"));
    router.push(QStringLiteral("/c"));
    const QPointer<Frame> pushedFrame = frameOf(router.currentPage());
    QVERIFY(pushedFrame);
    QCOMPARE(counters.framesBuilt, 3);
    QVERIFY(router.pop());
    QCOMPARE(pageName(router), QStringLiteral("taskAdd"));
    QTRY_VERIFY(pushedFrame.isNull());
}

void TestRouter::pagesCanBeMadeInTheirPlace() {
    RouterConfig config;
    const auto hosted = [](const QString& name) {
        return [name](const RouteState& state) { return std::make_unique<HostedProbe>(name, state); };
    };
    config.routes = {
        Route{.path = QStringLiteral("/login"), .builder = hosted(QStringLiteral("login"))},
        ShellRoute{.builder = [](const RouteState&) { return std::make_unique<Frame>(); },
                   .routes = {Route{.path = QStringLiteral("/a"), .builder = hosted(QStringLiteral("a"))}}},
    };
    Router router(std::move(config));
    router.go(QStringLiteral("/login"));
    auto* login = dynamic_cast<HostedProbe*>(router.currentPage());
    QVERIFY(login);
    QCOMPARE(login->state.host, &router);
    QCOMPARE(login->parentWidget(), &router);
    QCOMPARE(login->moves, 0);

    router.go(QStringLiteral("/a"));
    auto* a = dynamic_cast<HostedProbe*>(router.currentPage());
    QVERIFY(a);
    Frame* frame = frameOf(a);
    QVERIFY(frame);
    QCOMPARE(a->state.host, frame->navigator());
    QCOMPARE(a->parentWidget(), frame->navigator());
    QCOMPARE(a->moves, 0);
    QCOMPARE(frame->navigator()->currentWidget(), a);
}

void TestRouter::redirects_data() {
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("current");
    QTest::addColumn<RouteError>("error");

    const QStringList fiveInARow{"/r0>/r1", "/r1>/r2", "/r2>/r3", "/r3>/r4", "/r4>/c"};
    QTest::newRow("none") << QStringList{} << "/c"
                          << "customers"
                          << "/c" << RouteError::None;
    QTest::newRow("one") << QStringList{"/old>/c"} << "/old"
                         << "customers"
                         << "/c" << RouteError::None;
    QTest::newRow("target keeps its query") << QStringList{"/old>/products?tab=3"} << "/old"
                                            << "products"
                                            << "/products?tab=3" << RouteError::None;
    QTest::newRow("five in a row") << fiveInARow << "/r0"
                                   << "customers"
                                   << "/c" << RouteError::None;
    QTest::newRow("six in a row") << fiveInARow + QStringList{"/c>/products"} << "/r0"
                                  << "error"
                                  << "/c" << RouteError::TooManyRedirects;
    QTest::newRow("loop") << QStringList{"/l1>/l2", "/l2>/l1"} << "/l1"
                          << "error"
                          << "/l2" << RouteError::RedirectLoop;
    QTest::newRow("same location ends the chain") << QStringList{"/c>/c"} << "/c"
                                                  << "customers"
                                                  << "/c" << RouteError::None;
    QTest::newRow("trailing slash is the same location") << QStringList{"/c>/c/"} << "/c"
                                                         << "customers"
                                                         << "/c" << RouteError::None;
    QTest::newRow("to an unknown path") << QStringList{"/old>/nowhere"} << "/old"
                                        << "error"
                                        << "/nowhere" << RouteError::NotFound;
    QTest::newRow("unknown path is redirected too") << QStringList{"/nowhere>/login"} << "/nowhere"
                                                    << "login"
                                                    << "/login" << RouteError::None;
    QTest::newRow("redirect fails") << QStringList{"/old>!throw"} << "/old"
                                    << "error"
                                    << "/old" << RouteError::RedirectFailed;
}

void TestRouter::redirects() {
    QFETCH(QStringList, rules);
    QFETCH(QString, location);
    QFETCH(QString, page);
    QFETCH(QString, current);
    QFETCH(RouteError, error);

    QMap<QString, QString> table;
    for (const QString& rule : rules) {
        table.insert(rule.section(QLatin1Char('>'), 0, 0), rule.section(QLatin1Char('>'), 1));
    }
    RouterConfig config = tableConfig();
    config.initialLocation = QStringLiteral("/a");
    config.redirect = ruleRedirect(table);
    Router router(std::move(config));
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/a"));

    QSignalSpy changes(&router, &Router::locationChanged);
    router.go(location);
    QVERIFY(changes.wait());
    QCOMPARE(pageName(router), page);
    QCOMPARE(router.currentLocation(), current);
    QCOMPARE(currentProbe(router)->state.error, error);
    QTest::qWait(20);
    QCOMPARE(changes.count(), 1);  // intermediate locations are never shown
}

void TestRouter::refreshRerunsRedirect() {
    struct Auth {
        bool signedIn = true;
        int runs = 0;
    } auth;
    RouterConfig config = tableConfig();
    config.initialLocation = QStringLiteral("/c");
    config.redirect = [&auth](const RouteState& state) -> QCoro::Task<std::optional<QString>> {
        const QString path = state.path;
        co_await QCoro::sleepFor(1ms);
        ++auth.runs;
        if (!auth.signedIn && path != QStringLiteral("/login")) {
            co_return QStringLiteral("/login");
        }
        if (auth.signedIn && path == QStringLiteral("/login")) {
            co_return QStringLiteral("/a");
        }
        co_return std::nullopt;
    };
    Notifier notifier;
    Router router(std::move(config));
    router.refreshOn(&notifier, &Notifier::changed);
    QTRY_COMPARE(pageName(router), QStringLiteral("customers"));
    const QPointer<QWidget> customers = router.currentPage();

    QSignalSpy changes(&router, &Router::locationChanged);
    const int runs = auth.runs;
    Q_EMIT notifier.changed(1);
    QTRY_COMPARE(auth.runs, runs + 1);
    QCOMPARE(router.currentPage(), customers.data());  // nothing moved: the page is not rebuilt
    QCOMPARE(changes.count(), 0);

    auth.signedIn = false;
    Q_EMIT notifier.changed(2);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/login"));
    QTRY_VERIFY(customers.isNull());

    auth.signedIn = true;
    Q_EMIT notifier.changed(3);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/a"));

    // A refresh that changes nothing leaves pushed pages in place.
    router.push(QStringLiteral("/sales-scripts/1"));
    QTRY_COMPARE(pageName(router), QStringLiteral("script"));
    const int before = auth.runs;
    Q_EMIT notifier.changed(4);
    QTRY_COMPARE(auth.runs, before + 1);
    QCOMPARE(pageName(router), QStringLiteral("script"));
    QVERIFY(router.canPop());
}

void TestRouter::refreshRerunsPendingNavigation() {
    bool signedIn = true;
    int guardedBuilt = 0;
    RouterConfig config = tableConfig();
    config.routes.push_back(Route{.path = QStringLiteral("/guarded"), .builder = [&](const RouteState& state) {
                                      ++guardedBuilt;
                                      return std::make_unique<Probe>(QStringLiteral("guarded"), state);
                                  }});
    config.initialLocation = QStringLiteral("/a");
    // Decides from the state it read before waiting, as a redirect that reads more settings would.
    config.redirect = [&signedIn](const RouteState& state) -> QCoro::Task<std::optional<QString>> {
        const bool allowed = signedIn || state.path == QStringLiteral("/login");
        co_await QCoro::sleepFor(5ms);
        co_return allowed ? std::nullopt : std::optional<QString>(QStringLiteral("/login"));
    };
    Notifier notifier;
    Router router(std::move(config));
    router.refreshOn(&notifier, &Notifier::changed);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/a"));

    router.go(QStringLiteral("/guarded"));
    signedIn = false;
    Q_EMIT notifier.changed(0);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/login"));
    QTest::qWait(20);
    QCOMPARE(router.currentLocation(), QStringLiteral("/login"));
    QCOMPARE(guardedBuilt, 0);
}

void TestRouter::newerNavigationSupersedesPendingRedirect() {
    Notifier gateSlow;
    Notifier gateSlower;
    int slowBuilt = 0;
    RouterConfig config = tableConfig();
    config.routes.push_back(Route{.path = QStringLiteral("/slow"), .builder = [&](const RouteState& state) {
                                      ++slowBuilt;
                                      return std::make_unique<Probe>(QStringLiteral("slow"), state);
                                  }});
    config.routes.push_back(page(QStringLiteral("/slower"), QStringLiteral("slower")));
    config.initialLocation = QStringLiteral("/a");
    config.redirect = [&](const RouteState& state) -> QCoro::Task<std::optional<QString>> {
        const QString path = state.path;
        if (path == QStringLiteral("/slow")) {
            co_await qCoro(&gateSlow, &Notifier::changed);
        } else if (path == QStringLiteral("/slower")) {
            co_await qCoro(&gateSlower, &Notifier::changed);
        }
        co_return std::nullopt;
    };
    Router router(std::move(config));
    QCOMPARE(router.currentLocation(), QStringLiteral("/a"));

    // The older answer arrives first and is dropped.
    router.go(QStringLiteral("/slow"));
    router.go(QStringLiteral("/slower"));
    Q_EMIT gateSlow.changed(0);
    QTest::qWait(10);
    QCOMPARE(router.currentLocation(), QStringLiteral("/a"));
    Q_EMIT gateSlower.changed(0);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/slower"));

    // The older answer arrives last and is dropped.
    router.go(QStringLiteral("/slow"));
    router.go(QStringLiteral("/c"));
    QCOMPARE(router.currentLocation(), QStringLiteral("/c"));
    Q_EMIT gateSlow.changed(0);
    QTest::qWait(10);
    QCOMPARE(router.currentLocation(), QStringLiteral("/c"));
    QCOMPARE(slowBuilt, 0);
}

void TestRouter::supersededPushAnswersNothing() {
    Notifier gate;
    RouterConfig config = tableConfig();
    config.initialLocation = QStringLiteral("/a");
    config.redirect = [&gate](const RouteState& state) -> QCoro::Task<std::optional<QString>> {
        if (state.path == QStringLiteral("/picker")) {
            co_await qCoro(&gate, &Notifier::changed);
        }
        co_return std::nullopt;
    };
    Router router(std::move(config));
    std::optional<std::any> answer;
    awaitPush(&router, QStringLiteral("/picker"), &answer);
    router.go(QStringLiteral("/c"));
    QTRY_VERIFY(answer.has_value());
    QVERIFY(!answer->has_value());
    Q_EMIT gate.changed(0);
    QTest::qWait(10);
    QCOMPARE(router.currentLocation(), QStringLiteral("/c"));
    QVERIFY(!router.canPop());
}

void TestRouter::destroyedWhileRedirectPending() {
    Notifier gate;
    RouterConfig config = tableConfig();
    config.initialLocation = QStringLiteral("/a");
    config.redirect = [&gate](const RouteState& state) -> QCoro::Task<std::optional<QString>> {
        if (state.path == QStringLiteral("/picker")) {
            co_await qCoro(&gate, &Notifier::changed);
        }
        co_return std::nullopt;
    };
    auto router = std::make_unique<Router>(std::move(config));
    std::optional<std::any> answer;
    awaitPush(router.get(), QStringLiteral("/picker"), &answer);
    router.reset();
    Q_EMIT gate.changed(0);
    QTRY_VERIFY(answer.has_value());
    QVERIFY(!answer->has_value());
}

void TestRouter::pushPopWithResult() {
    Router router(tableConfig());
    router.go(QStringLiteral("/c"));
    const QPointer<QWidget> list = router.currentPage();
    QVERIFY(!router.canPop());
    QVERIFY(!router.pop());

    std::optional<std::any> answer;
    awaitPush(&router, QStringLiteral("/picker"), &answer);
    QCOMPARE(pageName(router), QStringLiteral("picker"));
    QCOMPARE(router.currentLocation(), QStringLiteral("/picker"));
    QVERIFY(router.canPop());
    const QPointer<QWidget> picker = router.currentPage();

    QSignalSpy changes(&router, &Router::locationChanged);
    QVERIFY(router.pop(QStringLiteral("chosen")));
    QVERIFY(!answer.has_value());  // the pusher resumes from the event loop, not inside pop()
    QCOMPARE(changes.count(), 1);
    QCOMPARE(router.currentPage(), list.data());
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(std::any_cast<QString>(*answer), QStringLiteral("chosen"));
    QTRY_VERIFY(picker.isNull());
}

void TestRouter::pageRemovedByGoAnswersNothing() {
    Router router(tableConfig());
    std::optional<std::any> answer;
    awaitPush(&router, QStringLiteral("/picker"), &answer);
    router.go(QStringLiteral("/login"));
    QTRY_VERIFY(answer.has_value());
    QVERIFY(!answer->has_value());
}

void TestRouter::pushGoesThroughRedirect() {
    RouterConfig config = tableConfig();
    config.initialLocation = QStringLiteral("/c");
    config.redirect = ruleRedirect({{QStringLiteral("/old-picker"), QStringLiteral("/picker?mode=1")}});
    Router router(std::move(config));
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/c"));

    std::optional<std::any> answer;
    awaitPush(&router, QStringLiteral("/old-picker"), &answer);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/picker?mode=1"));
    QCOMPARE(pageName(router), QStringLiteral("picker"));
    QVERIFY(router.pop(2));
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(std::any_cast<int>(*answer), 2);
    QCOMPARE(router.currentLocation(), QStringLiteral("/c"));
}

void TestRouter::popFromPageHandler() {
    Router* routerRef = nullptr;
    RouterConfig config = tableConfig();
    config.routes.push_back(Route{.path = QStringLiteral("/choose"), .builder = [&routerRef](const RouteState&) {
                                      auto button = std::make_unique<QPushButton>(QStringLiteral("OK"));
                                      button->setObjectName(QStringLiteral("choose"));
                                      QObject::connect(button.get(), &QPushButton::clicked,
                                                       [&routerRef] { routerRef->pop(7); });
                                      return button;
                                  }});
    Router router(std::move(config));
    routerRef = &router;
    router.resize(300, 200);
    router.show();
    std::optional<std::any> answer;
    awaitPush(&router, QStringLiteral("/choose"), &answer);
    const QPointer<QPushButton> button = qobject_cast<QPushButton*>(router.currentPage());
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(std::any_cast<int>(*answer), 7);
    QTRY_VERIFY(button.isNull());
    QCOMPARE(pageName(router), QStringLiteral("home"));
}

void TestRouter::builderFailure_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("extraKind");  // 0 none, 1 text, 2 list of texts
    QTest::addColumn<QString>("page");

    QTest::newRow("required query absent") << "/needs-id" << 0 << "error";
    QTest::newRow("required query empty") << "/needs-id?customerId=" << 0 << "error";
    QTest::newRow("required query given") << "/needs-id?customerId=5" << 0 << "needsId";
    QTest::newRow("required extra absent") << "/needs-list" << 0 << "error";
    QTest::newRow("required extra of another kind") << "/needs-list" << 1 << "error";
    QTest::newRow("required extra given") << "/needs-list" << 2 << "needsList";
    QTest::newRow("builder gives nothing") << "/null" << 0 << "error";
    QTest::newRow("builder throws") << "/throws" << 0 << "error";
    QTest::newRow("route without builder") << "/no-builder" << 0 << "error";
}

void TestRouter::builderFailure() {
    QFETCH(QString, location);
    QFETCH(int, extraKind);
    QFETCH(QString, page);

    RouterConfig config = tableConfig();
    config.routes.push_back(Route{.path = QStringLiteral("/needs-id"), .builder = [](const RouteState& state) {
                                      state.requiredQuery(QStringLiteral("customerId"));
                                      return std::make_unique<Probe>(QStringLiteral("needsId"), state);
                                  }});
    config.routes.push_back(Route{.path = QStringLiteral("/needs-list"), .builder = [](const RouteState& state) {
                                      state.requiredExtra<QStringList>();
                                      return std::make_unique<Probe>(QStringLiteral("needsList"), state);
                                  }});
    config.routes.push_back(Route{.path = QStringLiteral("/null"),
                                  .builder = [](const RouteState&) { return std::unique_ptr<QWidget>(); }});
    config.routes.push_back(
        Route{.path = QStringLiteral("/throws"),
              .builder = [](const RouteState&) -> std::unique_ptr<QWidget> { throw std::runtime_error("broken"); }});
    config.routes.push_back(Route{.path = QStringLiteral("/no-builder")});
    Router router(std::move(config));
    router.go(QStringLiteral("/c"));
    const QPointer<QWidget> previous = router.currentPage();

    std::any extra;
    if (extraKind == 1) {
        extra = QStringLiteral("text");
    } else if (extraKind == 2) {
        extra = QStringList{QStringLiteral("a")};
    }
    router.go(location, extra);
    QCOMPARE(pageName(router), page);
    QCOMPARE(currentProbe(router)->state.error,
             page == QLatin1String("error") ? RouteError::BuildFailed : RouteError::None);
    QCOMPARE(router.currentLocation(), location);
    QVERIFY(!router.canPop());
    QTRY_VERIFY(previous.isNull());
}

void TestRouter::shellFrameFailureShowsErrorPage() {
    RouterConfig config = tableConfig();
    std::get<ShellRoute>(config.routes[6]).builder = [](const RouteState&) -> std::unique_ptr<ShellFrame> {
        throw RouteArgumentError("no frame");
    };
    Router router(std::move(config));
    router.go(QStringLiteral("/a"));
    QCOMPARE(pageName(router), QStringLiteral("error"));
    QCOMPARE(currentProbe(router)->state.error, RouteError::BuildFailed);
    QVERIFY(currentProbe(router)->state.errorText.contains(QStringLiteral("no frame")));
}

void TestRouter::pushedBuildFailureCanBePoppedBack() {
    RouterConfig config = tableConfig();
    config.routes.push_back(Route{.path = QStringLiteral("/needs-id"), .builder = [](const RouteState& state) {
                                      state.requiredQuery(QStringLiteral("customerId"));
                                      return std::make_unique<Probe>(QStringLiteral("needsId"), state);
                                  }});
    Router router(std::move(config));
    router.go(QStringLiteral("/c"));
    std::optional<std::any> answer;
    awaitPush(&router, QStringLiteral("/needs-id"), &answer);
    QCOMPARE(pageName(router), QStringLiteral("error"));
    QVERIFY(router.pop(1));
    QCOMPARE(pageName(router), QStringLiteral("customers"));
    QTRY_VERIFY(answer.has_value());
}

void TestRouter::namedLocationRoundTrip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("customerId");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("page");

    QTest::newRow("child route with query") << "customer_detail"
                                            << ""
                                            << "a b&c=d+e"
                                            << "/c/customerDetail?customerId=a%20b%26c%3Dd%2Be"
                                            << "customerDetail";
    QTest::newRow("path parameter") << "script"
                                    << "x/y z"
                                    << ""
                                    << "/sales-scripts/x%2Fy%20z"
                                    << "script";
}

void TestRouter::namedLocationRoundTrip() {
    QFETCH(QString, name);
    QFETCH(QString, id);
    QFETCH(QString, customerId);
    QFETCH(QString, location);
    QFETCH(QString, page);

    Router router(tableConfig());
    QList<std::pair<QString, QString>> query;
    if (!customerId.isEmpty()) {
        query.append({QStringLiteral("customerId"), customerId});
    }
    const QMap<QString, QString> params = id.isEmpty() ? QMap<QString, QString>() : QMap<QString, QString>{{"id", id}};
    QCOMPARE(router.namedLocation(name, params, query), location);

    router.go(location);
    QCOMPARE(pageName(router), page);
    QCOMPARE(currentProbe(router)->state.param(QStringLiteral("id")), id);
    QCOMPARE(currentProbe(router)->state.query(QStringLiteral("customerId")), customerId);
}

void TestRouter::namedLocationRefusesUnknown() {
    Router router(tableConfig());
    QVERIFY_THROWS_EXCEPTION(RouteArgumentError, router.namedLocation(QStringLiteral("nothing")));
    QVERIFY_THROWS_EXCEPTION(RouteArgumentError, router.namedLocation(QString()));
    QVERIFY_THROWS_EXCEPTION(RouteArgumentError, router.namedLocation(QStringLiteral("script")));
}

KAVSAR_TEST_MAIN(TestRouter)
#include "test_router.moc"
