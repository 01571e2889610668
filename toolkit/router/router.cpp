#include "toolkit/router/router.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QSet>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <coroutine>

namespace toolkit::router {

namespace {

Q_LOGGING_CATEGORY(lcRouter, "kavsar.router")

// What pop() hands to the code that pushed the page. The waiter resumes from the event loop, never in
// the middle of the router's own update.
class PageResult {
public:
    PageResult() = default;
    PageResult(const PageResult&) = delete;
    PageResult& operator=(const PageResult&) = delete;

    // Holds the result by address: GCC 12 copies an awaitable that is awaited as an lvalue.
    struct Awaiter {
        PageResult* result;
        bool await_ready() const noexcept { return result->m_done; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { result->m_waiter = waiter; }
        std::any await_resume() const { return std::move(result->m_value); }
    };
    Awaiter operator co_await() { return {this}; }

    void complete(std::any value) {
        if (m_done) {
            return;
        }
        m_done = true;
        m_value = std::move(value);
        if (auto waiter = std::exchange(m_waiter, nullptr)) {
            QTimer::singleShot(0, [waiter] { waiter.resume(); });
        }
    }

private:
    bool m_done = false;
    std::any m_value;
    std::coroutine_handle<> m_waiter;
};

RouteState parseLocation(const QString& text, std::any extra) {
    const QString withoutFragment = text.section(QLatin1Char('#'), 0, 0);
    const qsizetype mark = withoutFragment.indexOf(QLatin1Char('?'));
    QString path = mark < 0 ? withoutFragment : withoutFragment.left(mark);
    const QString query = mark < 0 ? QString() : withoutFragment.mid(mark + 1);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    if (path.isEmpty()) {
        path = QStringLiteral("/");
    }
    RouteState state;
    state.path = path;
    state.location = query.isEmpty() ? path : path + QLatin1Char('?') + query;
    // A "+" stays a plus: locations are built with percent-encoding, and a leading "+" of a phone
    // number must survive.
    for (const auto& [key, value] : QUrlQuery(query).queryItems(QUrl::FullyDecoded)) {
        if (!state.queryParams.contains(key)) {
            state.queryParams.insert(key, value);
        }
    }
    state.extra = std::move(extra);
    return state;
}

// One route of a matched chain: a parent route, then the children it leads to.
struct Level {
    const Route* route;
    QString path;  // the part of the location this route answers
    QMap<QString, QString> params;
};

bool matchRoutes(const std::vector<Route>& routes, const QStringList& segments, qsizetype offset,
                 const QMap<QString, QString>& params, std::vector<Level>& chain);

bool matchRoute(const Route& route, const QStringList& segments, qsizetype offset, QMap<QString, QString> params,
                std::vector<Level>& chain) {
    const QStringList pattern = route.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (offset + pattern.size() > segments.size()) {
        return false;
    }
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString segment = QUrl::fromPercentEncoding(segments[offset + i].toUtf8());
        if (pattern[i].startsWith(QLatin1Char(':'))) {
            if (segment.isEmpty()) {
                return false;
            }
            params.insert(pattern[i].mid(1), segment);
        } else if (segment != pattern[i]) {
            return false;
        }
    }
    const qsizetype end = offset + pattern.size();
    chain.push_back({&route, QLatin1Char('/') + segments.first(end).join(QLatin1Char('/')), params});
    // A prefix match goes on to the children; when they fail, the routes after this one are tried.
    if (end == segments.size() || matchRoutes(route.routes, segments, end, params, chain)) {
        return true;
    }
    chain.pop_back();
    return false;
}

bool matchRoutes(const std::vector<Route>& routes, const QStringList& segments, qsizetype offset,
                 const QMap<QString, QString>& params, std::vector<Level>& chain) {
    for (const Route& route : routes) {
        if (matchRoute(route, segments, offset, params, chain)) {
            return true;
        }
    }
    return false;
}

QString joinPath(const QString& parent, const QString& path) {
    if (path.startsWith(QLatin1Char('/'))) {
        return path;
    }
    return (parent.endsWith(QLatin1Char('/')) ? parent : parent + QLatin1Char('/')) + path;
}

bool findNamed(const Route& route, const QString& name, const QString& parent, QString& path) {
    const QString full = joinPath(parent, route.path);
    if (route.name == name) {
        path = full;
        return true;
    }
    return std::any_of(route.routes.begin(), route.routes.end(),
                       [&](const Route& child) { return findNamed(child, name, full, path); });
}

QString encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

std::unique_ptr<QWidget> builtInErrorPage(const RouteState& state) {
    auto page = std::make_unique<QLabel>();
    page->setObjectName(QStringLiteral("routerErrorPage"));
    page->setTextFormat(Qt::PlainText);
    page->setAlignment(Qt::AlignCenter);
    page->setWordWrap(true);
    page->setText(state.errorText);
    return page;
}

}  // namespace

QString RouteState::requiredQuery(const QString& key) const {
    const QString value = query(key);
    if (value.isEmpty()) {
        throw RouteArgumentError(QStringLiteral("the page needs the query parameter \"%1\"").arg(key).toStdString());
    }
    return value;
}

ShellFrame::ShellFrame(QWidget* parent) : QWidget(parent), m_navigator(new QStackedWidget(this)) {}

void ShellFrame::showLocation(const RouteState&) {}

struct Router::Page {
    const Route* route = nullptr;       // null: the error page
    const ShellRoute* shell = nullptr;  // the shell whose frame shows the page
    RouteState state{};
    bool pushed = false;
    QPointer<QWidget> widget{};
    QPointer<ShellFrame> frame{};
    std::shared_ptr<PageResult> result{};  // pushed pages only
};

struct Router::Request {
    QString location{};
    std::any extra{};
    bool push = false;
    std::shared_ptr<PageResult> result{};
    bool onlyIfChanged = false;  // a refresh leaves the stack alone unless the redirect moves it
};

Router::Router(RouterConfig config, QWidget* parent)
    : QWidget(parent), m_config(std::move(config)), m_root(new QStackedLayout(this)) {
    m_root->setContentsMargins(0, 0, 0, 0);
    go(m_config.initialLocation);
}

Router::~Router() {
    if (m_pending && m_pending->result) {
        m_pending->result->complete({});
    }
    for (Page& page : m_pages) {
        if (page.result) {
            page.result->complete({});
        }
    }
}

void Router::go(const QString& location, std::any extra) {
    start({location, std::move(extra)});
}

QCoro::Task<std::any> Router::push(QString location, std::any extra) {
    auto result = std::make_shared<PageResult>();
    start({location, std::move(extra), true, result});
    co_return co_await *result;
}

bool Router::pop(std::any result) {
    if (!canPop()) {
        return false;
    }
    const QString before = currentLocation();
    Page page = std::move(m_pages.back());
    m_pages.pop_back();
    if (page.result) {
        page.result->complete(std::move(result));
    }
    discard(page);
    if (page.frame && m_pages.back().frame != page.frame) {
        m_root->removeWidget(page.frame);
        page.frame->deleteLater();
    }
    showTop(before);
    return true;
}

bool Router::canPop() const {
    return m_pages.size() > 1;
}

void Router::refresh() {
    if (m_pending) {
        start(*m_pending);
        return;
    }
    if (m_pages.empty()) {
        return;
    }
    const RouteState& current = m_pages.back().state;
    start({current.location, current.extra, false, nullptr, true});
}

QString Router::currentLocation() const {
    return m_pages.empty() ? QString() : m_pages.back().state.location;
}

QWidget* Router::currentPage() const {
    return m_pages.empty() ? nullptr : m_pages.back().widget.data();
}

QString Router::namedLocation(const QString& name, const QMap<QString, QString>& pathParams,
                              const QList<std::pair<QString, QString>>& query) const {
    QString pattern;
    const auto named = [&](const Route& route) { return findNamed(route, name, {}, pattern); };
    const bool found =
        !name.isEmpty() && std::any_of(m_config.routes.begin(), m_config.routes.end(), [&](const auto& entry) {
            if (const auto* route = std::get_if<Route>(&entry)) {
                return named(*route);
            }
            const auto& children = std::get<ShellRoute>(entry).routes;
            return std::any_of(children.begin(), children.end(), named);
        });
    if (!found) {
        throw RouteArgumentError(QStringLiteral("no route is named \"%1\"").arg(name).toStdString());
    }
    QStringList segments;
    for (const QString& segment : pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!segment.startsWith(QLatin1Char(':'))) {
            segments.append(segment);
            continue;
        }
        const QString value = pathParams.value(segment.mid(1));
        if (value.isEmpty()) {
            throw RouteArgumentError(QStringLiteral("the route \"%1\" needs \"%2\"").arg(name, segment).toStdString());
        }
        segments.append(encoded(value));
    }
    QStringList pairs;
    for (const auto& [key, value] : query) {
        pairs.append(encoded(key) + QLatin1Char('=') + encoded(value));
    }
    const QString path = QLatin1Char('/') + segments.join(QLatin1Char('/'));
    return pairs.isEmpty() ? path : path + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

void Router::start(Request request) {
    // Newest navigation wins: an older one still waiting for its redirect is dropped, and a dropped
    // push answers nothing.
    if (m_pending && m_pending->result && m_pending->result != request.result) {
        m_pending->result->complete({});
    }
    m_pending = std::make_unique<Request>(request);
    resolve(++m_generation, std::move(request));
}

QCoro::Task<> Router::resolve(quint64 generation, Request request) {
    const QPointer<Router> self(this);
    // A copy, so that the redirect's closure outlives a router destroyed while it runs.
    const Redirect redirect = m_config.redirect;
    RouteState asked = parseLocation(request.location, request.extra);
    QStringList visited{asked.location};
    RouteError error = RouteError::None;
    QString errorText;
    while (redirect) {
        std::optional<QString> next;
        try {
            next = co_await redirect(asked);
        } catch (const std::exception& e) {
            error = RouteError::RedirectFailed;
            errorText = QStringLiteral("Redirect failed at %1: %2").arg(asked.location, QString::fromUtf8(e.what()));
        }
        if (!self || generation != m_generation) {
            co_return;
        }
        if (error != RouteError::None || !next) {
            break;
        }
        RouteState target = parseLocation(*next, request.extra);
        if (target.location == asked.location) {
            break;
        }
        visited.append(target.location);
        if (visited.count(target.location) > 1) {
            error = RouteError::RedirectLoop;
            errorText = QStringLiteral("Redirect loop: %1").arg(visited.join(QStringLiteral(" -> ")));
            break;
        }
        if (visited.size() - 1 > m_config.redirectLimit) {
            error = RouteError::TooManyRedirects;
            errorText = QStringLiteral("Too many redirects: %1").arg(visited.join(QStringLiteral(" -> ")));
            break;
        }
        asked = std::move(target);
    }
    m_pending.reset();

    if (error == RouteError::None && request.onlyIfChanged && asked.location == currentLocation()) {
        co_return;
    }
    std::vector<Page> pages = error == RouteError::None ? plan(asked, request.push) : std::vector<Page>{};
    if (pages.empty()) {
        if (error == RouteError::None) {
            error = RouteError::NotFound;
            errorText = QStringLiteral("Page not found: %1").arg(asked.location);
        }
        pages.push_back(errorPage(asked, error, errorText));
    }
    if (!request.push) {
        replaceStack(std::move(pages));
        co_return;
    }
    Page page = std::move(pages.back());
    page.pushed = true;
    page.result = request.result;
    pushPage(std::move(page));
}

std::vector<Router::Page> Router::plan(const RouteState& asked, bool leafOnly) const {
    std::vector<Level> chain;
    const ShellRoute* shell = nullptr;
    if (asked.path.startsWith(QLatin1Char('/'))) {
        const QStringList segments =
            asked.path == QStringLiteral("/") ? QStringList() : asked.path.mid(1).split(QLatin1Char('/'));
        for (const auto& entry : m_config.routes) {
            if (const auto* route = std::get_if<Route>(&entry)) {
                if (matchRoute(*route, segments, 0, {}, chain)) {
                    break;
                }
            } else if (matchRoutes(std::get<ShellRoute>(entry).routes, segments, 0, {}, chain)) {
                shell = &std::get<ShellRoute>(entry);
                break;
            }
        }
    }
    std::vector<Page> pages;
    for (size_t i = leafOnly && !chain.empty() ? chain.size() - 1 : 0; i < chain.size(); ++i) {
        // A parent page is built as if its own part of the location had been visited.
        const bool leaf = i + 1 == chain.size();
        Page page{.route = chain[i].route, .shell = shell, .state = leaf ? asked : parseLocation(chain[i].path, {})};
        page.state.pathParams = chain[i].params;
        pages.push_back(std::move(page));
    }
    return pages;
}

Router::Page Router::errorPage(const RouteState& asked, RouteError error, const QString& text) const {
    qCWarning(lcRouter).noquote() << text;
    Page page{.state = asked};
    page.state.error = error;
    page.state.errorText = text;
    return page;
}

void Router::replaceStack(std::vector<Page> next) {
    const QString before = currentLocation();
    size_t kept = 0;
    // The pages at the bottom that stay the same keep their widgets (and the state they were built with).
    while (kept < next.size() && kept < m_pages.size()) {
        const Page& old = m_pages[kept];
        if (!old.route || old.route != next[kept].route || old.pushed || !old.widget ||
            old.state.location != next[kept].state.location || next[kept].state.extra.has_value()) {
            break;
        }
        next[kept] = old;
        ++kept;
    }
    std::vector<std::unique_ptr<QWidget>> made;
    for (size_t i = kept; i < next.size(); ++i) {
        Page& page = next[i];
        if (page.shell && i > 0 && next[i - 1].shell == page.shell) {
            page.frame = next[i - 1].frame;
        } else if (page.shell && i == kept && i < m_pages.size() && m_pages[i].shell == page.shell) {
            page.frame = m_pages[i].frame;
        }
        if (const QString failure = build(page, made); !failure.isEmpty()) {
            made.clear();
            replaceStack({errorPage(next.back().state, RouteError::BuildFailed, failure)});
            return;
        }
    }

    QSet<ShellFrame*> unusedFrames;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (i >= kept) {
            discard(m_pages[i]);
        }
        if (m_pages[i].frame) {
            unusedFrames.insert(m_pages[i].frame);
        }
    }
    for (size_t i = 0; i < next.size(); ++i) {
        unusedFrames.remove(next[i].frame);
        if (i >= kept) {
            place(next[i]);
        }
    }
    for (ShellFrame* frame : unusedFrames) {
        m_root->removeWidget(frame);
        frame->deleteLater();
    }
    for (auto& widget : made) {
        widget.release();  // owned by the layouts now
    }
    m_pages = std::move(next);
    showTop(before);
}

void Router::pushPage(Page page) {
    const QString before = currentLocation();
    if (page.shell && !m_pages.empty() && m_pages.back().shell == page.shell) {
        page.frame = m_pages.back().frame;
    }
    std::vector<std::unique_ptr<QWidget>> made;
    if (const QString failure = build(page, made); !failure.isEmpty()) {
        made.clear();
        Page error = errorPage(page.state, RouteError::BuildFailed, failure);
        error.pushed = true;
        error.result = page.result;
        page = std::move(error);
        build(page, made);
    }
    place(page);
    for (auto& widget : made) {
        widget.release();  // owned by the layouts now
    }
    m_pages.push_back(std::move(page));
    showTop(before);
}

QString Router::build(Page& page, std::vector<std::unique_ptr<QWidget>>& made) {
    if (!page.route) {
        std::unique_ptr<QWidget> widget;
        try {
            widget = m_config.errorBuilder ? m_config.errorBuilder(page.state) : nullptr;
        } catch (const std::exception& e) {
            qCWarning(lcRouter) << "the error page could not be built:" << e.what();
        }
        if (!widget) {
            widget = builtInErrorPage(page.state);
        }
        page.widget = widget.get();
        made.push_back(std::move(widget));
        return {};
    }
    try {
        if (page.shell && !page.frame) {
            auto frame = page.shell->builder(page.state);
            if (!frame) {
                return QStringLiteral("The frame of %1 could not be built").arg(page.state.location);
            }
            page.frame = frame.get();
            made.push_back(std::move(frame));
        }
        RouteState building = page.state;
        building.host = page.frame ? static_cast<QWidget*>(page.frame->navigator()) : this;
        auto widget = page.route->builder(building);
        if (!widget) {
            return QStringLiteral("The page of %1 could not be built").arg(page.state.location);
        }
        page.widget = widget.get();
        made.push_back(std::move(widget));
        return {};
    } catch (const std::exception& e) {
        return QStringLiteral("The page of %1 could not be built: %2")
            .arg(page.state.location, QString::fromUtf8(e.what()));
    }
}

void Router::place(const Page& page) {
    if (!page.frame) {
        m_root->addWidget(page.widget);
        return;
    }
    if (m_root->indexOf(page.frame) < 0) {
        m_root->addWidget(page.frame);
    }
    page.frame->navigator()->addWidget(page.widget);
}

void Router::discard(Page& page) {
    if (page.result) {
        page.result->complete({});
    }
    if (!page.widget) {
        return;
    }
    if (page.frame) {
        page.frame->navigator()->removeWidget(page.widget);
    } else {
        m_root->removeWidget(page.widget);
    }
    page.widget->hide();
    // Later, not now: the page may be the one whose own handler asked for the navigation.
    page.widget->deleteLater();
}

void Router::showTop(const QString& before) {
    for (const Page& page : m_pages) {
        if (page.frame && page.widget) {
            page.frame->navigator()->setCurrentWidget(page.widget);
        }
    }
    const Page& top = m_pages.back();
    QWidget* shown = top.frame ? top.frame.data() : top.widget.data();
    if (shown) {
        m_root->setCurrentWidget(shown);
    }
    if (top.frame) {
        top.frame->showLocation(top.state);
    }
    if (top.state.location != before) {
        Q_EMIT locationChanged(top.state.location);
    }
}

}  // namespace toolkit::router
