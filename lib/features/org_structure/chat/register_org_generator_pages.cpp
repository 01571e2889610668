#include "features/org_structure/chat/register_org_generator_pages.h"

#include "features/org_structure/chat/org_generator_chat_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::org_structure {

void registerOrgGeneratorPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("OrgGeneratorChatPage"),
              [&app](const PageRequest&) { return std::make_unique<OrgGeneratorChatPage>(app.tr()); });
}

}  // namespace kavsar::org_structure
