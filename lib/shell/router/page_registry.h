#pragma once

#include "toolkit/router/router.h"

#include <QHash>
#include <QMap>
#include <QString>

#include <any>
#include <functional>
#include <memory>

namespace kavsar {

class ApiClient;
class AppRouter;

// The extra object of the routes that take a map ("/register", "/edit-content").
using ExtraMap = QMap<QString, std::any>;

// The values the route table hands a page, read from the location, its extra object and the
// gates ("customerId", "tab", "businessId", ...). Optional query values are present only
// when the location has them.
class RouteArguments {
public:
    void set(const QString& name, std::any value) { m_values.insert(name, std::move(value)); }
    bool contains(const QString& name) const { return m_values.contains(name); }
    // Throws toolkit::router::RouteArgumentError when absent or of another type.
    template <typename T>
    const T& get(const QString& name) const {
        const auto found = m_values.find(name);
        const T* value = found == m_values.end() ? nullptr : std::any_cast<T>(&*found);
        if (!value) {
            throw toolkit::router::RouteArgumentError("the page has no argument " + name.toStdString());
        }
        return *value;
    }

private:
    QHash<QString, std::any> m_values;
};

// What a page is built from.
struct PageRequest {
    const toolkit::router::RouteState& state;
    const RouteArguments& arguments;
    ApiClient& client;
    // Its router() is null only while the first page is built.
    const AppRouter& appRouter;
    QString title;  // the route's title, already translated
};

using PageFactory = std::function<std::unique_ptr<QWidget>(const PageRequest&)>;

// Where features plug in their pages: one factory per page class name of the route table
// ("HomeScreen", "LowStockPage", ...), so a page used by several routes is registered once.
// A page without a factory is shown as a placeholder with the route's title.
class PageRegistry {
public:
    // Replaces an earlier factory of the same name.
    void add(const QString& pageName, PageFactory factory) { m_factories.insert(pageName, std::move(factory)); }
    const PageFactory* find(const QString& pageName) const;

private:
    QHash<QString, PageFactory> m_factories;
};

}  // namespace kavsar
