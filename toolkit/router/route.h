// The records a route table is made of, and what a page builder is given.
#pragma once

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

class QStackedWidget;

namespace toolkit::router {

// Thrown by a page builder whose arguments are missing or malformed: the router shows the error page
// instead of a half-built page.
class RouteArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RouteError { None, NotFound, TooManyRedirects, RedirectLoop, RedirectFailed, BuildFailed };

// One location as a page sees it.
struct RouteState {
    QString location{};                    // path and query, trailing slash removed
    QString path{};                        // without the query, as written (percent-encoded)
    QMap<QString, QString> pathParams{};   // decoded
    QMap<QString, QString> queryParams{};  // decoded; the first of repeated keys
    std::any extra{};                      // the object handed over with the navigation
    RouteError error = RouteError::None;
    QString errorText{};
    // While the page is built: the widget it will be placed in. A page made as its child is
    // placed without being moved, which would polish its whole subtree under the application
    // style sheet again.
    QWidget* host = nullptr;

    QString param(const QString& name) const { return pathParams.value(name); }
    QString query(const QString& key, const QString& fallback = {}) const { return queryParams.value(key, fallback); }
    // Absent or empty is refused: an id that is empty names nothing.
    QString requiredQuery(const QString& key) const;

    template <typename T>
    const T* extraIf() const {
        return std::any_cast<T>(&extra);
    }
    template <typename T>
    const T& requiredExtra() const {
        if (const T* value = extraIf<T>()) {
            return *value;
        }
        throw RouteArgumentError("the page needs an extra object of another kind");
    }
};

using PageBuilder = std::function<std::unique_ptr<QWidget>(const RouteState&)>;

struct Route {
    QString path{};  // "/c", "/sales-scripts/:id"; a child's path is relative to its parent ("customerDetail")
    QString name{};  // optional; see Router::namedLocation
    PageBuilder builder{};
    std::vector<Route> routes{};  // children: a location matching them stacks their page above this one's
};

// The frame around the pages of a shell route. It is made when a location first enters the shell and
// kept while the shell's pages follow one another; it places navigator(), where the pages are shown,
// in its own layout.
class ShellFrame : public QWidget {
public:
    explicit ShellFrame(QWidget* parent = nullptr);
    QStackedWidget* navigator() const { return m_navigator; }
    // Called whenever a page of this frame becomes the current one.
    virtual void showLocation(const RouteState& state);

private:
    QStackedWidget* m_navigator;
};

struct ShellRoute {
    std::function<std::unique_ptr<ShellFrame>(const RouteState&)> builder{};
    std::vector<Route> routes{};
};

// Another location to go to instead, or nothing to show the location as asked.
using Redirect = std::function<QCoro::Task<std::optional<QString>>(const RouteState&)>;
using ErrorPageBuilder = std::function<std::unique_ptr<QWidget>(const RouteState&)>;

struct RouterConfig {
    std::vector<std::variant<Route, ShellRoute>> routes{};  // matched in order, first match wins
    QString initialLocation = QStringLiteral("/");
    Redirect redirect{};
    ErrorPageBuilder errorBuilder{};  // a built-in page when not set
    int redirectLimit = 5;
};

}  // namespace toolkit::router
