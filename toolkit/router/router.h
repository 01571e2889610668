// A URL router for widgets: a location is matched against a route table, passed through an
// asynchronous redirect and shown as a stack of pages, some of them inside one shell frame.
#pragma once

#include "toolkit/router/route.h"

class QStackedLayout;

namespace toolkit::router {

// Every navigation, and every refresh, passes through the redirect first (at most redirectLimit
// redirects in a row); one started while an older one still awaits its redirect supersedes it. A
// location without a route, a redirect that fails and a builder that fails all show the error page.
// The router owns every page and frame; a page that leaves the stack is deleted.
class Router : public QWidget {
    Q_OBJECT
public:
    // Starts the navigation to the initial location.
    explicit Router(RouterConfig config, QWidget* parent = nullptr);
    ~Router() override;

    // Replaces the stack by the pages of the location. Pages already on the stack for the same location
    // are kept, unless the navigation carries an extra object (which cannot be compared).
    void go(const QString& location, std::any extra = {});
    // Stacks the page of the location; the task ends with what pop() gives when that page leaves, or
    // an empty value when it is removed otherwise (or the push is superseded).
    QCoro::Task<std::any> push(QString location, std::any extra = {});
    // False when the current page is the only one.
    bool pop(std::any result = {});
    bool canPop() const;

    // Runs the redirect again on the navigation still waiting, or else on the current location.
    void refresh();
    template <typename Sender, typename Signal>
    void refreshOn(const Sender* sender, Signal signal) {
        connect(sender, signal, this, &Router::refresh);
    }

    QString currentLocation() const;
    QWidget* currentPage() const;
    // The full path of the named route with its parameters and query filled in, percent-encoded.
    // Throws RouteArgumentError for an unknown name or a missing parameter.
    QString namedLocation(const QString& name, const QMap<QString, QString>& pathParams = {},
                          const QList<std::pair<QString, QString>>& query = {}) const;

Q_SIGNALS:
    void locationChanged(const QString& location);

private:
    struct Page;
    struct Request;

    void start(Request request);
    QCoro::Task<> resolve(quint64 generation, Request request);
    std::vector<Page> plan(const RouteState& asked, bool leafOnly) const;
    Page errorPage(const RouteState& asked, RouteError error, const QString& text) const;
    void replaceStack(std::vector<Page> next);
    void pushPage(Page page);
    // Builds the page's widget (and its frame when it opens one); the reason when the builder failed.
    QString build(Page& page, std::vector<std::unique_ptr<QWidget>>& made);
    void place(const Page& page);
    void discard(Page& page);
    void showTop(const QString& before);

    RouterConfig m_config;
    QStackedLayout* m_root;
    std::vector<Page> m_pages;
    std::unique_ptr<Request> m_pending;
    quint64 m_generation = 0;
};

}  // namespace toolkit::router
