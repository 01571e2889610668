#include "features/self_assessment/register_self_assessment_pages.h"

#include "core/config/deployment_config.h"
#include "features/self_assessment/diagnostic/diagnostic_dashboard_page.h"
#include "features/self_assessment/mission/hr_mission_values_page.h"
#include "features/self_assessment/vision/business_vision_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::self_assessment {

namespace {

QString assessmentBusinessId(const PageRequest& request) {
    if (request.arguments.contains(QStringLiteral("businessId")))
        return request.arguments.get<QString>(QStringLiteral("businessId"));
    return {};
}

}  // namespace

void registerSelfAssessmentPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("HrMissionValuesPage"), [&app](const PageRequest& request) {
        return std::make_unique<HrMissionValuesPage>(app.tr(), request.client, assessmentBusinessId(request),
                                                     webVideoPlayerMaker(DeploymentConfig::current().videoPlayerBase));
    });
    pages.add(QStringLiteral("BusinessVisionPage"), [&app](const PageRequest& request) {
        return std::make_unique<BusinessVisionPage>(app.tr(), request.client, assessmentBusinessId(request));
    });
    pages.add(QStringLiteral("DiagnosticDashboardPage"), [&app](const PageRequest& request) {
        return std::make_unique<DiagnosticDashboardPage>(app.tr(), request.client, assessmentBusinessId(request));
    });
}

}  // namespace kavsar::self_assessment
