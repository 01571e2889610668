#include "shell/frame/register_shell_pages.h"

#include "shell/root/app.h"
#include "shell/router/page_registry.h"
#include "shell/management/view/management_page.h"

namespace kavsar::navigation {

void registerShellPages(PageRegistry& pages, App& app, MenuActionHooks menuActions) {
    Tr* tr = &app.tr();
    MenuActionRunner runAction = makeMenuActionRunner(std::move(menuActions));
    pages.add(QStringLiteral("ManagementPage"), [tr, runAction](const PageRequest&) -> std::unique_ptr<QWidget> {
        managment::ManagementPageOptions options;
        options.translate = [tr](const QString& key) { return tr->text(key); };
        options.runAction = runAction;
        return std::make_unique<managment::ManagementPage>(std::move(options));
    });
}

}  // namespace kavsar::navigation
