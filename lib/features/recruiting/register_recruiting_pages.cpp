#include "features/recruiting/register_recruiting_pages.h"

#include "core/api_client/api_client.h"
#include "features/recruiting/board/hr_recruiting_applications_page.h"
#include "features/recruiting/statuses/hr_recruiting_status_page.h"
#include "features/recruiting/vacancies/hr_recruiting_vacancy_list_page.h"
#include "kit/images/image_source.h"
#include "kit/widgets/flush_layouts.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

#include <QVBoxLayout>

namespace kavsar::recruiting {

namespace {

QString recruitingBusinessId(const PageRequest& request) {
    if (!request.arguments.contains(QStringLiteral("businessId")))
        return {};
    return request.arguments.get<QString>(QStringLiteral("businessId"));
}

// A recruiting page with the pictures it shows living with it.
template <typename Page>
std::unique_ptr<QWidget> recruitingPage(App& app, const PageRequest& request) {
    auto host = std::make_unique<QWidget>();
    host->setObjectName(QStringLiteral("recruitingPageHost"));
    ApiClient* client = &request.client;
    auto* images = new ImageSource(
        [client](QString path, ImageProgress) { return client->downloadFile(std::move(path)); }, host.get());
    auto* column = flushColumn(host.get());
    RecruitingServices services{request.client, app.tr(), *images, &app.channels()};
    column->addWidget(new Page(services, recruitingBusinessId(request), host.get()));
    return host;
}

}  // namespace

void registerRecruitingPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("HrRecruitingVacancyListPage"), [&app](const PageRequest& request) {
        return recruitingPage<HrRecruitingVacancyListPage>(app, request);
    });
    pages.add(QStringLiteral("HrRecruitingApplicationsPage"), [&app](const PageRequest& request) {
        return recruitingPage<HrRecruitingApplicationsPage>(app, request);
    });
    pages.add(QStringLiteral("HrRecruitingStatusPage"), [&app](const PageRequest& request) {
        return recruitingPage<HrRecruitingStatusPage>(app, request);
    });
}

}  // namespace kavsar::recruiting
