#include "shell/frame/register_shell_pages.h"

#include "shell/management/view/management_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar {

void registerShellPages(PageRegistry& pages, App& app, MenuActionHooks menuActions) {
    Tr* tr = &app.tr();
    MenuActionRunner runAction = makeMenuActionRunner(std::move(menuActions));
    pages.add(QStringLiteral("ManagementPage"), [tr, runAction](const PageRequest&) -> std::unique_ptr<QWidget> {
        ManagementPageOptions options;
        options.translate = [tr](const QString& key) { return tr->text(key); };
        options.runAction = runAction;
        return std::make_unique<ManagementPage>(std::move(options));
    });
}

}  // namespace kavsar
