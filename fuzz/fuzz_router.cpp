// The route matcher, through the router itself: any location shows a page (its own or the error
// page), and a location built for a named route with any parameter and query value leads back to
// that route with the same values.

#include "toolkit/router/router.h"

#include "fuzz_check.h"

#include <QApplication>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace {

using namespace toolkit::router;

struct Shown {
    QString route;
    RouteState state;
};
Shown g_shown;

PageBuilder pageFor(const char* route) {
    return [route](const RouteState& state) {
        g_shown = {QString::fromLatin1(route), state};
        return std::make_unique<QWidget>();
    };
}

RouterConfig config() {
    RouterConfig c;
    Route customers{"/c", "customers", pageFor("customers")};
    customers.routes.push_back(Route{"customerDetail/:id", "customer", pageFor("customer")});
    c.routes.emplace_back(Route{"/", "home", pageFor("home")});
    c.routes.emplace_back(std::move(customers));
    c.routes.emplace_back(Route{"/sales-scripts/:id/:part", "script", pageFor("script")});
    ShellRoute shell{[](const RouteState&) { return std::make_unique<ShellFrame>(); }, {}};
    shell.routes.push_back(Route{"/shell/:tab", "tab", pageFor("tab")});
    c.routes.emplace_back(std::move(shell));
    return c;
}

Router* g_router = nullptr;

void settle() {
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    static Router router(config());
    g_router = &router;
    settle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    g_router->go(input);
    settle();
    FUZZ_CHECK(g_router->currentPage() != nullptr, "no page for " + input.toStdString());

    // The input's two halves as the values of a named location.
    const QString id = input.left(input.size() / 2);
    const QString part = input.mid(input.size() / 2);
    if (id.isEmpty() || part.isEmpty())
        return 0;
    const QString location = g_router->namedLocation(QStringLiteral("script"), {{"id", id}, {"part", part}},
                                                     {{QStringLiteral("q"), input}});
    g_shown = {};
    g_router->go(location);
    settle();
    FUZZ_CHECK(g_shown.route == QStringLiteral("script"), location.toStdString() + " did not lead to its route");
    FUZZ_CHECK(g_shown.state.param(QStringLiteral("id")) == id && g_shown.state.param(QStringLiteral("part")) == part,
               location.toStdString() + " gave other parameters");
    FUZZ_CHECK(g_shown.state.query(QStringLiteral("q")) == input, location.toStdString() + " gave another query");
    return 0;
}
