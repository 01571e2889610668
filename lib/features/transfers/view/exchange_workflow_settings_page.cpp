#include "features/transfers/view/exchange_workflow_settings_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/both_answers.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_call.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/stock/rights_audience.h"
#include "features/stock/rights_page_parts.h"
#include "features/stock/stock_requests.h"
#include "features/transfers/transfer_rules.h"
#include "kit/style/app_colors.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace kavsar::transfers {

namespace {

// `label` and `shortLabel` are translation keys.
struct ExchangeRightsAction {
    const char* code;
    const char* label;
    const char* flag;
    const char* shortLabel;
};

const ExchangeRightsAction kExchangeRightsActions[] = {
    {"VIEW", "transfer_rights.view", "canView", "transfer_rights.view"},
    {"CREATE", "transfer_rights.create", "canCreate", "transfer_rights.create_short"},
    {"ACCEPT", "transfer_rights.accept", "canAccept", "transfer_rights.accept_short"},
    {"REJECT", "transfer_rights.reject", "canReject", "transfer_rights.reject_short"},
    {"EDIT", "transfer_rights.edit", "canEdit", "transfer_rights.edit_short"},
};

QString exchangeRightsText(const boost::json::object& object, std::string_view key) {
    return stock::shownValue(object.if_contains(key));
}

QString exchangeRightsTrimmed(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && !value->is_null() ? stock::shownValue(value).trimmed() : QString();
}

}  // namespace

QString exchangeStaffName(const boost::json::object& member) {
    if (const QString name = exchangeRightsTrimmed(member, "name"); !name.isEmpty())
        return name;
    return stock::staffPartsName(member);
}

QString exchangeActionText(const Tr& tr, const boost::json::object& audience) {
    QStringList labels;
    for (const ExchangeRightsAction& action : kExchangeRightsActions) {
        const boost::json::value* flag = audience.if_contains(action.flag);
        if (flag && flag->is_bool() && flag->as_bool())
            labels << tr.text(QString::fromUtf8(action.shortLabel));
    }
    return labels.join(QStringLiteral(" • "));
}

ExchangeWorkflowSettingsPage::ExchangeWorkflowSettingsPage(ApiClient& client, const Tr& tr, QString businessId,
                                                           QWidget* parent)
    : RightsPage(client, tr, std::move(businessId), QStringLiteral("exchangeWorkflowSettingsPage"), parent) {
    auto* layout = new QVBoxLayout(this);
    m_notice = plainLabel(QString(), this, QStringLiteral("transferRightsNotice"), LabelWrap::Words);
    m_notice->hide();
    layout->addWidget(m_notice);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(stock::rightsTitle(this, tr, QStringLiteral("transfer_rights.title")), 1);
    m_save =
        stock::rightsSaveButton(this, tr, QStringLiteral("transferRightsSave"), QStringLiteral("transfer_rights.save"));
    titleRow->addWidget(m_save);
    layout->addLayout(titleRow);
    m_progress = progressRing(this, QStringLiteral("transferRightsProgress"));
    layout->addWidget(m_progress, 1);
    m_body = new QWidget(this);
    auto* bodyLayout = flushColumn(m_body);
    m_branchLabel = plainLabel(QString(), m_body);
    bindText(*m_branchLabel, tr, QStringLiteral("transfer_rights.branch"));
    bodyLayout->addWidget(m_branchLabel);
    m_branchChoice = new QComboBox(m_body);
    m_branchChoice->setObjectName(QStringLiteral("transferRightsBranch"));
    bodyLayout->addWidget(m_branchChoice);
    bodyLayout->addWidget(cardScroll(m_body), 1);
    layout->addWidget(m_body, 1);
    connect(m_noticeTimer, &QTimer::timeout, m_notice, &QLabel::hide);
    connect(m_save, &QPushButton::clicked, this, &ExchangeWorkflowSettingsPage::save);
    connect(m_branchChoice, &QComboBox::activated, this,
            [this](int index) { chooseBranch(m_branchChoice->itemData(index).toString()); });
    // The status cards name their audiences and actions in the language chosen.
    connect(&tr, &Tr::languageChanged, this, &ExchangeWorkflowSettingsPage::render);
    render();
    start();
}

QString ExchangeWorkflowSettingsPage::notice() const {
    return m_notice->isVisible() || m_noticeTimer->isActive() ? m_notice->text() : QString();
}

void ExchangeWorkflowSettingsPage::renderButtons() {
    m_save->setEnabled(m_loaded && !m_saving && !m_branchId.isEmpty());
}

void ExchangeWorkflowSettingsPage::start() {
    QPointer<ExchangeWorkflowSettingsPage> self(this);
    [](QPointer<ExchangeWorkflowSettingsPage> self, ApiClient& client) -> QCoro::Task<void> {
        try {
            QCoro::Task<QList<BranchModel>> reading = client.userStorage().fetchBranches();
            const QList<BranchModel> branches = co_await reading;
            if (!self)
                co_return;
            self->m_branches = stock::branchObjects(branches);
            if (!branches.isEmpty()) {
                self->m_branchId = branches.first().id;
                self->loadBranch();
                co_return;
            }
        } catch (const std::exception&) {
            if (!self)
                co_return;
            self->toast(shownReason(std::current_exception()), true);
        }
        self->m_loading = false;
        self->render();
    }(self, m_client);
}

void ExchangeWorkflowSettingsPage::chooseBranch(const QString& branchId) {
    if (branchId.isEmpty() || branchId == m_branchId)
        return;
    // What was not saved for the branch shown before is dropped with it.
    m_branchId = branchId;
    loadBranch();
}

void ExchangeWorkflowSettingsPage::loadBranch() {
    m_loading = true;
    m_loaded = false;
    const int generation = ++m_generation;
    render();
    QPointer<ExchangeWorkflowSettingsPage> self(this);
    [](QPointer<ExchangeWorkflowSettingsPage> self, ApiClient& client, QString businessId, QString branchId,
       int generation) -> QCoro::Task<void> {
        const QueryItems query{{QStringLiteral("businessId"), businessId}, {QStringLiteral("branchId"), branchId}};
        std::optional<QString> failure;
        std::vector<boost::json::object> statuses;
        stock::RightsOptions options;
        try {
            // Both leave at once; nothing changes before both have come.
            QCoro::Task<ServerAnswer> config =
                stock::rightsRead(client, QStringLiteral("exchange/workflow/config"), query);
            QCoro::Task<ServerAnswer> choices =
                stock::rightsRead(client, QStringLiteral("v1/workflow/config-options"), query);
            QCoro::Task<std::pair<ServerAnswer, ServerAnswer>> joined =
                bothAnswers(std::move(config), std::move(choices));
            const std::pair<ServerAnswer, ServerAnswer> answers = co_await joined;
            const ServerAnswer& configuration = answers.first;
            if (!configuration.object().is_array())
                throw PlainException(QStringLiteral("O‘tkazma sozlamalari ro‘yxat emas"));
            statuses = stock::rightsObjects(&configuration.object());
            options = stock::rightsOptions(answers.second);
        } catch (const std::exception&) {
            failure = shownReason(std::current_exception());
        }
        // A later choice of branch has its own load; this answer is no longer wanted.
        if (!self || generation != self->m_generation)
            co_return;
        if (failure) {
            // The list shown belonged to the branch before; it must not be edited or saved
            // under this branch's id.
            self->m_statuses.clear();
            self->toast(*failure, true);
        } else {
            self->m_statuses = std::move(statuses);
            self->m_roles = std::move(options.roles);
            self->m_staff = std::move(options.staff);
            self->m_loaded = true;
        }
        self->m_loading = false;
        self->render();
    }(self, m_client, m_businessId, m_branchId, generation);
}

void ExchangeWorkflowSettingsPage::render() {
    renderButtons();
    m_progress->setVisible(m_loading);
    m_body->setVisible(!m_loading);
    const bool choice = m_branches.size() > 1;
    m_branchLabel->setVisible(choice);
    m_branchChoice->setVisible(choice);
    m_branchChoice->clear();
    for (const boost::json::object& branch : m_branches)
        m_branchChoice->addItem(exchangeRightsText(branch, "name"), exchangeRightsText(branch, "id"));
    m_branchChoice->setCurrentIndex(m_branchChoice->findData(m_branchId));
    retireLayoutItems(*m_list);
    if (m_loading)
        return;
    QWidget* listBox = m_list->parentWidget();
    for (std::size_t statusIndex = 0; statusIndex < m_statuses.size(); ++statusIndex) {
        const boost::json::object& status = m_statuses[statusIndex];
        auto* card = panelFrame(listBox, QStringLiteral("transferRightsStatus_%1").arg(statusIndex));
        auto* column = new QVBoxLayout(card);
        auto* head = new QHBoxLayout;
        QLabel* heading = plainLabel(transferStatusName(exchangeRightsText(status, "statusName"),
                                                        [this](const QString& key) { return m_tr.text(key); }),
                                     card, QStringLiteral("transferRightsStatusName"));
        head->addWidget(heading, 1);
        auto* add = iconButton(card, QStringLiteral("transferRightsAdd_%1").arg(statusIndex),
                               m_tr.text(QStringLiteral("transfer_rights.add_rule")), QStringLiteral("person_add"),
                               AppColors::text, 20);
        add->setFlat(true);
        add->setEnabled(m_loaded);
        connect(add, &QPushButton::clicked, this, [this, statusIndex] { addAudience(int(statusIndex)); });
        head->addWidget(add);
        column->addLayout(head);
        const std::vector<boost::json::object> audiences = stock::rightsObjects(status.if_contains("audiences"));
        if (audiences.empty())
            column->addWidget(plainLabel(m_tr.text(QStringLiteral("transfer_rights.no_rules")), card,
                                         QStringLiteral("transferRightsEmpty"), LabelWrap::Words));
        for (std::size_t index = 0; index < audiences.size(); ++index) {
            const boost::json::object& audience = audiences[index];
            auto* row = new QHBoxLayout;
            QPushButton* remove =
                stock::audienceRow(row, card, QStringLiteral("transferRights"),
                                   stock::audienceTitle(audience, m_tr.text(QStringLiteral("transfer_rights.everyone")),
                                                        m_tr.text(QStringLiteral("transfer_rights.chosen")),
                                                        m_tr.text(QStringLiteral("transfer_rights.role"))),
                                   exchangeActionText(m_tr, audience),
                                   QStringLiteral("transferRightsDelete_%1_%2").arg(statusIndex).arg(index),
                                   m_tr.text(QStringLiteral("transfer_rights.delete")));
            connect(remove, &QPushButton::clicked, this, [this, statusIndex, index] {
                if (statusIndex >= m_statuses.size())
                    return;
                boost::json::value* list = m_statuses[statusIndex].if_contains("audiences");
                if (list && list->is_array() && index < list->as_array().size())
                    list->as_array().erase(list->as_array().begin() + std::ptrdiff_t(index));
                // Drawn again after the click has been delivered: the button goes with it.
                QTimer::singleShot(0, this, &ExchangeWorkflowSettingsPage::render);
            });
            column->addLayout(row);
        }
        m_list->addWidget(card);
    }
}

void ExchangeWorkflowSettingsPage::addAudience(int statusIndex) {
    if (!m_loaded || statusIndex < 0 || std::size_t(statusIndex) >= m_statuses.size())
        return;
    stock::AudienceDialogSetup setup;
    setup.title = m_tr.text(QStringLiteral("transfer_rights.dialog_title"));
    setup.namePrefix = QStringLiteral("transferRights");
    for (const ExchangeRightsAction& action : kExchangeRightsActions) {
        setup.actionCodes << QString::fromUtf8(action.code);
        setup.actionLabels << m_tr.text(QString::fromUtf8(action.label));
    }
    setup.actionsHeading = m_tr.text(QStringLiteral("transfer_rights.actions_heading"));
    setup.staffHeading = m_tr.text(QStringLiteral("transfer_rights.staff_heading"));
    setup.roleEmptiesStaff = true;
    setup.branchesHeading = m_tr.text(QStringLiteral("transfer_rights.branches"));
    setup.branchesNote = m_tr.text(QStringLiteral("transfer_rights.branches_note"));
    setup.staffName = exchangeStaffName;
    setup.unknownStaff = m_tr.text(QStringLiteral("transfer_rights.unknown_staff"));
    setup.usernameUnderName = true;
    QPointer<ExchangeWorkflowSettingsPage> self(this);
    const int generation = m_generation;
    askAudience(
        m_tr.text(QStringLiteral("transfer_rights.no_roles")), std::move(setup),
        [self, generation, statusIndex](const stock::AudienceChoice& chosen) {
            // The dialog belongs to the list it was opened on; another branch's list is not it.
            if (!self || generation != self->m_generation || std::size_t(statusIndex) >= self->m_statuses.size())
                return;
            boost::json::object audience = stock::audienceOf(chosen);
            for (const ExchangeRightsAction& action : kExchangeRightsActions)
                audience[action.flag] = chosen.actions.contains(QString::fromUtf8(action.code));
            boost::json::object& status = self->m_statuses[std::size_t(statusIndex)];
            boost::json::value* list = status.if_contains("audiences");
            if (!list || !list->is_array())
                list = &(status["audiences"] = boost::json::array());
            list->as_array().push_back(std::move(audience));
            self->render();
        });
}

void ExchangeWorkflowSettingsPage::save() {
    // Only the list read for the selected branch may replace that branch's rights.
    if (!m_loaded || m_saving || m_branchId.isEmpty())
        return;
    m_saving = true;
    renderButtons();
    boost::json::object body{{"businessId", toolkit::json::toJsonString(m_businessId)},
                             {"branchId", toolkit::json::toJsonString(m_branchId)},
                             {"statuses", boost::json::array(m_statuses.begin(), m_statuses.end())}};
    QPointer<ExchangeWorkflowSettingsPage> self(this);
    [](QPointer<ExchangeWorkflowSettingsPage> self, ApiClient& client, const Tr& tr,
       boost::json::object body) -> QCoro::Task<void> {
        std::optional<QString> failure;
        try {
            HttpRequest request =
                apiRequest("POST", QStringLiteral("exchange/workflow/config"), {}, boost::json::value(std::move(body)));
            // A refusal of the server (4xx) did not store the rights, nor did a proxy's page.
            QCoro::Task<std::optional<QString>> sending =
                stock::sentRights(client, std::move(request), tr.text(QStringLiteral("transfer_rights.failed")));
            failure = co_await sending;
        } catch (const std::exception&) {
            failure = shownReason(std::current_exception());
        }
        if (self)
            self->saved(failure, self->m_tr.text(QStringLiteral("transfer_rights.saved")));
    }(self, m_client, m_tr, std::move(body));
}

}  // namespace kavsar::transfers
