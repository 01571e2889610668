#include "features/stock/rights_page.h"

#include "features/stock/rights_audience.h"
#include "features/stock/rights_page_parts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/repolish.h"

#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar::stock {

namespace {

constexpr int kRightsNoticeTime = 3000;

}  // namespace

RightsPage::RightsPage(ApiClient& client, const Tr& tr, QString businessId, const QString& objectName, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_noticeTimer(new QTimer(this)) {
    setObjectName(objectName);
    m_noticeTimer->setSingleShot(true);
}

QScrollArea* RightsPage::cardScroll(QWidget* parent) {
    QScrollArea* scroll = framelessScroll(parent);
    auto* body = new QWidget;
    m_list = new QVBoxLayout(body);
    m_list->setAlignment(Qt::AlignTop);
    scroll->setWidget(body);
    return scroll;
}

void RightsPage::toast(const QString& text, bool error) {
    m_notice->setText(text);
    m_notice->setProperty("rightsNotice", error ? QStringLiteral("error") : QStringLiteral("saved"));
    repolish(*m_notice);
    m_notice->show();
    m_noticeTimer->start(kRightsNoticeTime);
}

void RightsPage::saved(const std::optional<QString>& failure, const QString& savedText) {
    m_saving = false;
    renderButtons();
    toast(failure.value_or(savedText), failure.has_value());
}

void RightsPage::askAudience(const QString& noRoles, AudienceDialogSetup setup,
                             std::function<void(const AudienceChoice&)> added) {
    if (m_roles.empty()) {
        toast(noRoles, true);
        return;
    }
    setup.roles = m_roles;
    setup.staff = m_staff;
    setup.branches = m_branches;
    openAudienceDialog(this, m_tr, std::move(setup), std::move(added));
}

}  // namespace kavsar::stock
