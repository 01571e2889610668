#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <variant>

namespace kavsar {

// The tutorial videos the menu plays; each link is a setting of its section, looked up
// by whoever plays it.
enum class MenuVideo { Sales, Suppliers, Warehouse };

// What a page opened by a menu entry is constructed with.
enum class PageArgument { Client, BusinessId, UserId };

// The router goes to `path` (with its query), replacing the current location.
struct NavigateAction {
    QString path;
    bool operator==(const NavigateAction&) const = default;
};

// The router pushes `path` over the current location, so going back returns to it.
struct PushAction {
    QString path;
    bool operator==(const PushAction&) const = default;
};

// A page of another feature, constructed with `arguments` in this order and pushed over
// the current page outside the router's paths. With `readsBusinessId` the signed-in
// user's business id is read first and the page opens only when it is not empty, also
// for pages that are not given it.
struct OpenPageAction {
    QString page;
    QList<PageArgument> arguments;
    bool readsBusinessId = false;
    // An empty business id is written to the console instead of passing silently.
    bool reportsMissingBusinessId = false;
    bool operator==(const OpenPageAction&) const = default;
};

struct TutorialVideoAction {
    MenuVideo video = MenuVideo::Sales;
    bool operator==(const TutorialVideoAction&) const = default;
};

// Asks for a branch, then opens the workflow designer for it (workflowRoute).
struct WorkflowAction {
    bool operator==(const WorkflowAction&) const = default;
};

// Shows the first page of customers on the map.
struct CustomersMapAction {
    bool operator==(const CustomersMapAction&) const = default;
};

// Shows the QR codes of the branches for customers to join.
struct BranchQrAction {
    bool operator==(const BranchQrAction&) const = default;
};

// Scans a partner's branch QR code and connects the two businesses.
struct ScanAndConnectAction {
    bool operator==(const ScanAndConnectAction&) const = default;
};

// The free business assessment for a chosen business category.
struct QuestionFlowAction {
    bool operator==(const QuestionFlowAction&) const = default;
};

// What a tap on an entry does. The menu only names the action; the view that shows the
// entry carries it out with the client and router it holds, reading the session at the
// moment of the tap.
using MenuAction =
    std::variant<std::monostate, NavigateAction, PushAction, OpenPageAction, TutorialVideoAction, WorkflowAction,
                 CustomersMapAction, BranchQrAction, ScanAndConnectAction, QuestionFlowAction>;

// One entry of the main or the management menu: a group (a title, a picture or an icon
// and its sub-menu) or a leaf (a title, a picture or an icon, an action and usually the
// route of the page it opens).
struct MenuCategory {
    // A translation key when `titleIsKey`, otherwise the text to show.
    QString title;
    bool titleIsKey = false;
    // A picture among the application's assets; shown instead of the icon.
    QString imagePath;
    // The glyph's name in the Material icon set.
    QString icon;
    MenuAction onTap;
    QList<MenuCategory> subMenu;
    // The path of the page the entry opens, sometimes with a query; empty when the action
    // is not a plain navigation to one fixed path.
    QString route;

    bool hasOnTap() const { return !std::holds_alternative<std::monostate>(onTap); }

    bool operator==(const MenuCategory&) const = default;
};

// The tree with every translation-key title replaced by `translate(key)`; titles that are text
// already (a tree translated before) stay. Menus are shown in the language of the moment they
// are translated.
QList<MenuCategory> translateMenuTitles(QList<MenuCategory> menu,
                                        const std::function<QString(const QString&)>& translate);

}  // namespace kavsar
