#include "features/staff/register_staff_pages.h"

#include "core/api_client/api_client.h"
#include "features/staff/dismissal/dismissed_staff_page.h"
#include "features/staff/form/add_staff_screen.h"
#include "features/staff/form/edit_staff_screen.h"
#include "features/staff/home/hr_manager_home.h"
#include "features/staff/home/roravuzu_screen.h"
#include "features/staff/list/staff_screen.h"
#include "features/staff/roles/add_role_page.h"
#include "features/staff/roles/role_screen.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/images/image_source.h"
#include "kit/widgets/flush_layouts.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"

#include <QVBoxLayout>

namespace kavsar::staff {

namespace {

// A page of the HR area with what it is made of: the stored pictures it shows live with it,
// and a page that opens others gets a stack of its own to open them in.
std::unique_ptr<QWidget> hosted(App& app, const PageRequest& request, bool stacked,
                                const std::function<std::unique_ptr<QWidget>(const HrServices&)>& make) {
    auto host = std::make_unique<QWidget>();
    host->setObjectName(QStringLiteral("staffPageHost"));
    ApiClient* client = &request.client;
    auto* images = new ImageSource(
        [client](QString path, ImageProgress) { return client->downloadFile(std::move(path)); }, host.get());
    const AppRouter* router = &request.appRouter;
    HrServices services{request.client, app.tr(), *images,
                        [router](const QString& pageName, const PageArguments& arguments, const QString& title) {
                            RouteArguments passed;
                            for (auto it = arguments.cbegin(); it != arguments.cend(); ++it)
                                passed.set(it.key(), it.value());
                            return router->embeddedPage(pageName, passed, title);
                        },
                        &app.sessionDrafts()};
    auto* column = flushColumn(host.get());
    std::unique_ptr<QWidget> page = make(services);
    if (stacked)
        column->addWidget(new PageStack(app.tr(), std::move(page), host.get()));
    else
        column->addWidget(page.release());
    return host;
}

// A page made of the services alone; `stacked` as for hosted.
template <typename Page>
void addServicesPage(PageRegistry& pages, App& app, const QString& pageName, bool stacked) {
    pages.add(pageName, [&app, stacked](const PageRequest& request) {
        return hosted(app, request, stacked,
                      [](const HrServices& services) { return std::make_unique<Page>(services); });
    });
}

// A page made of the services and the business its request names.
template <typename Page>
void addBusinessPage(PageRegistry& pages, App& app, const QString& pageName, bool stacked) {
    pages.add(pageName, [&app, stacked](const PageRequest& request) {
        const QString businessId = textArgument(request.arguments, QStringLiteral("businessId"));
        return hosted(app, request, stacked, [businessId](const HrServices& services) {
            return std::make_unique<Page>(services, businessId);
        });
    });
}

}  // namespace

void registerStaffPages(PageRegistry& pages, App& app) {
    addServicesPage<HrManagerHome>(pages, app, QStringLiteral("HrManagerHome"), false);
    addServicesPage<RoravuzuScreen>(pages, app, QStringLiteral("RoravuzuScreen"), false);
    addBusinessPage<StaffScreen>(pages, app, QStringLiteral("StaffScreen"), true);
    addBusinessPage<RoleScreen>(pages, app, QStringLiteral("RoleScreen"), true);
    pages.add(QStringLiteral("AddRolePage"), [&app](const PageRequest& request) {
        const QString businessId = textArgument(request.arguments, QStringLiteral("businessId"));
        const QString id = textArgument(request.arguments, QStringLiteral("id"));
        const QString name = textArgument(request.arguments, QStringLiteral("name"));
        return hosted(app, request, true, [businessId, id, name](const HrServices& services) {
            auto editor = std::make_unique<AddRolePage>(services, businessId,
                                                        id.isEmpty() ? std::nullopt : std::optional<QString>(id),
                                                        id.isEmpty() ? std::nullopt : std::optional<QString>(name));
            // Standing alone, the editor gives way to the staff list inside its own stack.
            AddRolePage* shown = editor.get();
            QObject::connect(shown, &AddRolePage::saved, shown, [services, businessId, shown] {
                if (PageStack* stack = PageStack::of(shown))
                    stack->push(std::make_unique<StaffScreen>(services, businessId), QStringLiteral("Hodimlar"));
            });
            return editor;
        });
    });
    addBusinessPage<DismissedStaffPage>(pages, app, QStringLiteral("DismissedStaffPage"), false);
    addServicesPage<AddStaffScreen>(pages, app, QStringLiteral("AddStaffScreen"), true);
    pages.add(QStringLiteral("EditStaffScreen"), [&app](const PageRequest& request) {
        const QString employeeId = textArgument(request.arguments, QStringLiteral("employeeId"));
        return hosted(app, request, true, [employeeId](const HrServices& services) {
            return std::make_unique<EditStaffScreen>(services, employeeId);
        });
    });
}

}  // namespace kavsar::staff
