#include "kit/widgets/workspace_tabs.h"

#include <QWidget>

namespace kavsar {

std::function<void(const QString&, WorkspaceTabs::PageBuilder)> WorkspaceTabs::openTabHook;
std::function<void()> WorkspaceTabs::closeTabHook;
std::function<void()> WorkspaceTabs::closeTabAndRefreshPurchasesHook;

void WorkspaceTabs::closeTabOf(QWidget* page) {
    for (QWidget* up = page->parentWidget(); up; up = up->parentWidget()) {
        if (auto* workspace = dynamic_cast<WorkspaceTabs*>(up)) {
            workspace->closeTabShowing(page);
            return;
        }
    }
}

}  // namespace kavsar
