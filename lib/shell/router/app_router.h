#pragma once

#include "kit/widgets/widget_fwd.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/router/app_shell.h"
#include "shell/router/dialog_registry.h"
#include "shell/router/page_registry.h"
#include "shell/router/redirect_rules.h"
#include "toolkit/router/router.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <optional>

namespace kavsar {

class ApiClient;
class PlaceholderPage;
struct GateText;
class Tr;

struct AppRouterOptions {
    // Default: "ai_assistant_access_mode" in the client's preferences store.
    AiAssistantModeReader aiAssistantMode{};
    // Turns a title's translation key into text; default: the key itself.
    std::function<QString(const QString&)> translate{};
    // When given, the shown page's title follows its language changes.
    const Tr* language = nullptr;
    PageRegistry pages{};
    // The dialogs features open by name; read whenever one is opened.
    DialogRegistry dialogs{};
    ShellDecorations decorations{};
    // The social hub's cards that do more than go to a location ("customer_map",
    // "customer_qr", "meta_settings"), by card key.
    QHash<QString, std::function<void()>> socialHubActions{};
};

// The application's address book: every screen is a route of one URL router, built once
// here with the redirect rules, the refresh on every new authentication state and the shell
// frame. Pages come from the page registry; a page not registered is a placeholder.
class AppRouter {
public:
    // The router widget is a child of `parent` when one is given; either way it goes with
    // this object at the latest.
    AppRouter(ApiClient& client, AuthenticationBloc& authentication, AppRouterOptions options = {},
              QWidget* parent = nullptr);
    ~AppRouter();
    AppRouter(const AppRouter&) = delete;
    AppRouter& operator=(const AppRouter&) = delete;

    // Null only while the constructor builds the first page.
    toolkit::router::Router* router() const { return m_router; }
    ApiClient& client() const { return m_client; }
    // Where features loaded after the router was made add their pages and frames: the routes
    // read the options whenever they build a page or the shell's frame.
    AppRouterOptions& options() { return m_options; }
    const DialogRegistry& dialogs() const { return m_options.dialogs; }

    // The title of a location, translated where it is a translation key.
    QString titleOf(const QString& location) const;

    // The paths of the routes whose page is built (not a placeholder) and that take no path
    // parameter, children under their parent's path: what a walk over every page visits.
    QStringList builtPagePaths() const;
    // The same over every route, built or shown by its placeholder: what a user can reach.
    QStringList routedPagePaths() const;

    // Opens a location through the router once there is one; for pages that go elsewhere.
    std::function<void(const QString&)> locationOpener() const;

    // A registered page built by its name to be shown inside another page (a tab of a role's
    // dashboard) with `arguments` and no location of its own; its placeholder, titled `title`,
    // when it has no factory.
    std::unique_ptr<QWidget> embeddedPage(const QString& pageName, const RouteArguments& arguments = {},
                                          const QString& title = {}) const;
    // Whether a page of that name is registered in this build (embeddedPage builds it then).
    bool hasPage(const QString& pageName) const { return m_options.pages.find(pageName) != nullptr; }
    // The path of the first route without parameters that shows the page of that name, when the
    // page is registered in this build: how a menu entry that names a page opens it.
    std::optional<QString> pathOfPage(const QString& pageName) const;

private:
    QStringList pagePaths(bool builtOnly) const;
    struct RouteEntry;
    void visitEntries(const std::function<bool(const RouteEntry&, const QString&)>& visit) const;
    enum class Gate;

    std::vector<std::variant<toolkit::router::Route, toolkit::router::ShellRoute>> routeTable();
    std::vector<RouteEntry> topLevelEntries() const;
    std::vector<RouteEntry> shellEntries() const;
    toolkit::router::Route toRoute(const RouteEntry& entry);
    std::unique_ptr<QWidget> buildPage(const RouteEntry& entry, const toolkit::router::RouteState& state,
                                       const RouteArguments& arguments) const;
    std::unique_ptr<QWidget> buildNamed(const QString& pageName, const toolkit::router::RouteState& state,
                                        const RouteArguments& arguments) const;
    QCoro::Task<void> runGate(QPointer<QWidget> page, RouteEntry entry, toolkit::router::RouteState state,
                              RouteArguments arguments) const;
    void onSocialHubCard(const QString& key) const;
    QString translated(const QString& key, const QString& uzbek) const;
    // Shows a gate's message and keeps it in the shown language.
    void keepTranslated(QLabel& label, const GateText& text) const;
    std::unique_ptr<QWidget> gateMessagePage(const GateText& text) const;
    void withHomeButton(PlaceholderPage& page, std::function<QString()> title) const;
    std::unique_ptr<QWidget> errorPage() const;

    ApiClient& m_client;
    QPointer<AuthenticationBloc> m_authentication;
    AppRouterOptions m_options;
    std::shared_ptr<RedirectRules> m_rules;
    QPointer<toolkit::router::Router> m_router;
};

// Where a social hub card goes; none for the cards with an action of their own and for
// unknown keys.
std::optional<QString> socialHubCardLocation(const QString& key);

}  // namespace kavsar
