#include "features/returns/return_approval_settings_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/both_answers.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/stock/rights_audience.h"
#include "features/stock/rights_page_parts.h"
#include "features/stock/stock_requests.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar::returns {

namespace {

QStringList actionLabels(const Tr& tr) {
    QStringList labels;
    for (const char* key : {"view", "approve", "reject", "resubmit", "delete"})
        labels << tr.text(QStringLiteral("return_approval.rights_") + QLatin1String(key));
    return labels;
}

std::vector<boost::json::object> audiencesOf(const ServerAnswer& answer) {
    const boost::json::value* object = &answer.object();
    if (!object->is_string() || toolkit::json::toQString(object->as_string()).trimmed().isEmpty())
        return {};
    const boost::json::value config = toolkit::json::parse(std::string_view(object->as_string()));
    if (!config.is_object())
        throw std::runtime_error("return approval configuration is not an object");
    return stock::rightsObjects(config.as_object().if_contains("audiences"));
}

// Every answer before a redirect carries the rules; a 4xx refuses.
Accepts rightsAccepts() {
    QList<int> statuses;
    for (int status = 100; status < 400; ++status)
        statuses.append(status);
    return Accepts::envelope(std::move(statuses));
}

}  // namespace

const QStringList& ReturnApprovalSettingsPage::actionCodes() {
    static const QStringList codes{QStringLiteral("VIEW"), QStringLiteral("APPROVE"), QStringLiteral("REJECT"),
                                   QStringLiteral("RESUBMIT"), QStringLiteral("DELETE")};
    return codes;
}

ReturnApprovalSettingsPage::ReturnApprovalSettingsPage(ApiClient& client, const Tr& tr, QString businessId,
                                                       QWidget* parent)
    : RightsPage(client, tr, std::move(businessId), QStringLiteral("returnApprovalSettingsPage"), parent) {
    auto* layout = new QVBoxLayout(this);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(stock::rightsTitle(this, tr, QStringLiteral("return_approval.rights_title")), 1);
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("returnRightsAdd"));
    bindToolTip(*m_add, tr, QStringLiteral("return_approval.rights_right"));
    AppStyle::setIcon(*m_add, QStringLiteral("person_add"), AppColors::text, 22);
    m_save = stock::rightsSaveButton(this, tr, QStringLiteral("returnRightsSave"),
                                     QStringLiteral("return_approval.rights_save"));
    titleRow->addWidget(m_add);
    titleRow->addWidget(m_save);
    layout->addLayout(titleRow);
    m_progress = new QLabel(QStringLiteral("…"), this);
    m_progress->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_progress);
    layout->addWidget(cardScroll(this), 1);
    m_notice = plainLabel(QString(), this, QStringLiteral("returnRightsNotice"));
    layout->addWidget(m_notice);
    connect(m_noticeTimer, &QTimer::timeout, m_notice, &QLabel::clear);
    connect(m_add, &QPushButton::clicked, this, &ReturnApprovalSettingsPage::addAudience);
    connect(m_save, &QPushButton::clicked, this, &ReturnApprovalSettingsPage::save);
    // The cards name their audiences in the language chosen.
    connect(&tr, &Tr::languageChanged, this, &ReturnApprovalSettingsPage::renderAudiences);
    renderButtons();
    renderAudiences();
    load();
}

QString ReturnApprovalSettingsPage::notice() const {
    return m_notice->text();
}

void ReturnApprovalSettingsPage::renderButtons() {
    m_save->setEnabled(m_loaded && !m_saving);
    m_progress->setVisible(m_loading);
}

void ReturnApprovalSettingsPage::load() {
    QPointer<ReturnApprovalSettingsPage> self(this);
    [](QPointer<ReturnApprovalSettingsPage> self, ApiClient& client, QString businessId) -> QCoro::Task<void> {
        try {
            QCoro::Task<QList<BranchModel>> readingBranches = client.userStorage().fetchBranches();
            const QList<BranchModel> branches = co_await readingBranches;
            if (!self)
                co_return;
            self->m_branches = stock::branchObjects(branches);
            QueryItems query{{QStringLiteral("businessId"), businessId}};
            if (!branches.isEmpty())
                query.append({QStringLiteral("branchId"), branches.first().id});
            ServerRequest optionsRequest =
                ServerRequest::get(QStringLiteral("v1/workflow/config-options"), std::move(query), rightsAccepts());
            optionsRequest.refused = refusedAsPlain(QStringLiteral("Xatolik: "), true);
            ServerRequest configRequest = ServerRequest::get(
                QStringLiteral("business/") + pathSegment(businessId) + QStringLiteral("/return-approval-config"), {},
                rightsAccepts());
            configRequest.refused = refusedAsPlain(QStringLiteral("Xatolik: "), true);
            // Both requests leave at once; the lists change only when both have come.
            QCoro::Task<ServerAnswer> options = sendRequest(client, std::move(optionsRequest));
            QCoro::Task<ServerAnswer> config = sendRequest(client, std::move(configRequest));
            QCoro::Task<std::pair<ServerAnswer, ServerAnswer>> joined =
                bothAnswers(std::move(options), std::move(config));
            const std::pair<ServerAnswer, ServerAnswer> answers = co_await joined;
            if (!self)
                co_return;
            stock::RightsOptions read = stock::rightsOptions(answers.first);
            std::vector<boost::json::object> audiences = audiencesOf(answers.second);
            self->m_roles = std::move(read.roles);
            self->m_staff = std::move(read.staff);
            self->m_audiences = std::move(audiences);
            self->m_loaded = true;
        } catch (const std::exception&) {
            if (!self)
                co_return;
            self->toast(failureText(QStringLiteral("Xatolik"), std::current_exception()), true);
        }
        self->m_loading = false;
        self->renderButtons();
        self->renderAudiences();
    }(self, m_client, m_businessId);
}

void ReturnApprovalSettingsPage::renderAudiences() {
    retireLayoutItems(*m_list);
    if (m_loading)
        return;
    QLabel* purpose = plainLabel(m_tr.text(QStringLiteral("return_approval.rights_purpose")), m_list->parentWidget(),
                                 LabelWrap::Words);
    m_list->addWidget(purpose);
    // Without rules the page would end at its purpose, with no word of what to do next.
    if (m_audiences.empty())
        m_list->addWidget(plainLabel(m_tr.text(QStringLiteral("return_approval.rights_none")), m_list->parentWidget(),
                                     QStringLiteral("returnRightsEmpty"), LabelWrap::Words));
    for (std::size_t index = 0; index < m_audiences.size(); ++index) {
        const boost::json::object& audience = m_audiences[index];
        auto* card = new QFrame(m_list->parentWidget());
        card->setObjectName(QStringLiteral("returnRightsAudience"));
        QStringList codes;
        if (const boost::json::value* actions = audience.if_contains("actions"); actions && actions->is_array()) {
            for (const boost::json::value& code : actions->as_array())
                codes << stock::shownValue(&code);
        }
        QPushButton* remove = stock::audienceRow(
            new QHBoxLayout(card), card, QStringLiteral("returnRights"),
            stock::audienceTitle(audience, m_tr.text(QStringLiteral("return_approval.rights_everyone")),
                                 m_tr.text(QStringLiteral("return_approval.rights_chosen")),
                                 m_tr.text(QStringLiteral("return_approval.rights_role"))),
            codes.join(QStringLiteral(" • ")), QStringLiteral("returnRightsDelete_%1").arg(index),
            m_tr.text(QStringLiteral("return_approval.rights_remove")));
        connect(remove, &QPushButton::clicked, this, [this, index] {
            if (index < m_audiences.size())
                m_audiences.erase(m_audiences.begin() + std::ptrdiff_t(index));
            QTimer::singleShot(0, this, &ReturnApprovalSettingsPage::renderAudiences);
        });
        m_list->addWidget(card);
    }
}

void ReturnApprovalSettingsPage::addAudience() {
    stock::AudienceDialogSetup setup;
    setup.title = m_tr.text(QStringLiteral("return_approval.rights_right"));
    setup.namePrefix = QStringLiteral("returnRights");
    setup.actionCodes = actionCodes();
    setup.actionLabels = actionLabels(m_tr);
    setup.branchesHeading = m_tr.text(QStringLiteral("return_approval.rights_branches"));
    setup.branchesNote = m_tr.text(QStringLiteral("return_approval.rights_branches_note"));
    setup.staffName = stock::staffPartsName;
    setup.unknownStaff = m_tr.text(QStringLiteral("return_approval.rights_unknown"));
    QPointer<ReturnApprovalSettingsPage> self(this);
    askAudience(m_tr.text(QStringLiteral("return_approval.rights_no_roles")), std::move(setup),
                [self](const stock::AudienceChoice& chosen) {
                    if (!self)
                        return;
                    boost::json::object audience = stock::audienceOf(chosen);
                    audience["actions"] = stock::jsonTexts(chosen.actions);
                    self->m_audiences.push_back(std::move(audience));
                    self->renderAudiences();
                });
}

void ReturnApprovalSettingsPage::save() {
    // Only a list that was read may replace the stored one.
    if (!m_loaded || m_saving)
        return;
    m_saving = true;
    renderButtons();
    boost::json::object config{{"audiences", boost::json::array(m_audiences.begin(), m_audiences.end())}};
    QPointer<ReturnApprovalSettingsPage> self(this);
    [](QPointer<ReturnApprovalSettingsPage> self, ApiClient& client, QString businessId,
       boost::json::object config) -> QCoro::Task<void> {
        std::optional<QString> failure;
        try {
            ServerRequest request = ServerRequest::put(
                QStringLiteral("business/") + pathSegment(businessId) + QStringLiteral("/return-approval-config"),
                boost::json::value(std::move(config)), rightsAccepts());
            request.accepts.body = Accepts::Body::NotRead;
            request.needsToken = true;
            request.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
            QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
            co_await sending;
        } catch (const ServerRefusal& refusal) {
            failure = refusal.serverMessage().value_or(QStringLiteral("Xatolik: %1").arg(refusal.status()));
        } catch (const ServerFault&) {
            failure = shownReason(std::current_exception());
        } catch (const std::exception&) {
            failure = failureText(QStringLiteral("Xatolik"), std::current_exception());
        }
        if (self)
            self->saved(failure, self->m_tr.text(QStringLiteral("return_approval.rights_saved")));
    }(self, m_client, m_businessId, std::move(config));
}

}  // namespace kavsar::returns
