#pragma once

// A workspace that shows pages as closable tabs (the warehouse keeper's), and the process-wide
// hooks through which pages shown inside it open and close tabs of their own (a purchase
// editor, a product form, a transfer) without holding the workspace, whichever area they are of.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kavsar {

class WorkspaceTabs {
public:
    using PageBuilder = std::function<std::unique_ptr<QWidget>()>;

    // Set while a workspace is shown, empty otherwise; users check before calling.
    static std::function<void(const QString& title, PageBuilder build)> openTabHook;
    static std::function<void()> closeTabHook;
    static std::function<void()> closeTabAndRefreshPurchasesHook;

    // Closes the tab that shows `page` in the workspace holding it, whichever tab is selected;
    // nothing when no workspace holds it.
    static void closeTabOf(QWidget* page);

protected:
    WorkspaceTabs() = default;
    ~WorkspaceTabs() = default;
    WorkspaceTabs(const WorkspaceTabs&) = delete;
    WorkspaceTabs& operator=(const WorkspaceTabs&) = delete;

    virtual void closeTabShowing(QWidget* page) = 0;
};

}  // namespace kavsar
