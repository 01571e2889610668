#include "features/customers/groups/customer_groups_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/customers/service/customer_failure.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/number_reader.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::customers {

namespace {

constexpr std::chrono::milliseconds kGroupNoticeTime{2000};

QString percentText(double percent) {
    return QString::fromStdString(toolkit::json::formatDecimal(percent));
}

boost::json::object groupBody(const std::optional<QString>& id, const QString& name, double percent,
                              const QString& businessId) {
    boost::json::object body;
    body["id"] = id ? boost::json::value(toolkit::json::toJsonString(*id)) : boost::json::value(nullptr);
    body["name"] = toolkit::json::toJsonString(name);
    body["percent"] = percent;
    body["businessId"] = toolkit::json::toJsonString(businessId);
    return body;
}

}  // namespace

AddCustomerGroupDialog::AddCustomerGroupDialog(CustomerServices services, std::optional<AddCustomerGroupModel> existing,
                                               QWidget* parent)
    : AppDialog(QString(), parent), m_services(std::move(services)), m_existing(std::move(existing)) {
    setObjectName(QStringLiteral("addCustomerGroupDialog"));
    Tr& tr = m_services.tr;
    setTitle(tr.text(m_existing ? QStringLiteral("edit_customer_group") : QStringLiteral("add_customer_group")));
    QVBoxLayout* layout = content();
    layout->addWidget(new QLabel(tr.text(QStringLiteral("group_name")), this));
    m_name = new QLineEdit(m_existing ? m_existing->name : QString(), this);
    m_name->setObjectName(QStringLiteral("groupNameBox"));
    layout->addWidget(m_name);
    layout->addWidget(new QLabel(tr.text(QStringLiteral("percent")), this));
    m_percent = new QLineEdit(m_existing ? percentText(m_existing->percent) : QString(), this);
    m_percent->setObjectName(QStringLiteral("groupPercentBox"));
    m_percent->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    layout->addWidget(m_percent);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr.text(QStringLiteral("cancel")), this);
    auto* confirm = new QPushButton(tr.text(m_existing ? QStringLiteral("save") : QStringLiteral("add")), this);
    confirm->setObjectName(QStringLiteral("storeGroupButton"));
    confirm->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, [this] { store(); });
}

QCoro::Task<void> AddCustomerGroupDialog::store() {
    const QString name = m_name->text().trimmed();
    if (name.isEmpty() || m_storing)
        co_return;
    QString typed = m_percent->text();
    typed.remove(u' ');
    // The percent falls back to 0 when it cannot be read, as the groups have always stored it.
    const double percent = parseNumber(typed).value_or(0.0);
    QPointer<AddCustomerGroupDialog> self(this);
    m_storing = true;
    ApiClient& client = m_services.client;
    const std::optional<AddCustomerGroupModel> existing = m_existing;
    const Tr& tr = m_services.tr;
    QString failure;
    try {
        // A 200 that is no answer of the server (a proxy's page) stored nothing either.
        ServerRequest request =
            existing
                ? ServerRequest::put(QStringLiteral("customerGroup/") + pathSegment(existing->id.value_or(QString())),
                                     boost::json::value(groupBody(existing->id, name, percent, kBusinessIdSlot)),
                                     Accepts::statusOnly())
                : ServerRequest::post(QStringLiteral("customerGroup"),
                                      boost::json::value(groupBody(std::nullopt, name, percent, kBusinessIdSlot)),
                                      Accepts::statusOnly());
        auto sendCall = sendRequest(client, std::move(request));
        co_await sendCall;
    } catch (...) {
        failure = failureText(tr.text(QStringLiteral("customer_groups.store_failed")), std::current_exception(), tr);
    }
    if (!self)
        co_return;
    m_storing = false;
    if (!failure.isEmpty()) {
        AppNotice::show(this, failure, kGroupNoticeTime);
        co_return;
    }
    const QString done =
        tr.text(existing ? QStringLiteral("customer_groups.updated") : QStringLiteral("customer_groups.added"));
    QPointer<QWidget> opener(parentWidget());
    accept();
    QTimer::singleShot(300, opener, [opener, done] {
        if (opener)
            AppNotice::show(opener, done, kGroupNoticeTime);
    });
}

QCoro::Task<bool> AddCustomerGroupDialog::showAddEditCustomerGroupDialog(
    QWidget* context, CustomerServices services, std::optional<AddCustomerGroupModel> existingGroup) {
    auto* dialog = new AddCustomerGroupDialog(std::move(services), std::move(existingGroup),
                                              context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    DialogResult closed{dialog};
    dialog->show();
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

CustomerGroups::CustomerGroups(CustomerServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)) {
    setObjectName(QStringLiteral("customerGroupsPage"));
    Tr& tr = m_services.tr;
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* title =
        translatedLabel(tr, QStringLiteral("Mijozlar guruhlari"), this, QStringLiteral("customerGroupsTitle"));
    title->setObjectName(QStringLiteral("customerGroupsTitle"));
    markPageTitle(*title, AppColors::text);
    header->addWidget(title, 1);
    auto* add = iconToolButton(this, QStringLiteral("addCustomerGroupAction"), QStringLiteral("add"),
                               AppColors::primary, 22, tr, QStringLiteral("add_customer_group"));
    connect(add, &QToolButton::clicked, this, [this] { addGroup(); });
    header->addWidget(add);
    layout->addLayout(header);
    // The cards carry a text of their own.
    connect(&tr, &Tr::languageChanged, this, &CustomerGroups::render);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(busyBarPage(m_stack, QStringLiteral("customerGroupsLoading")));
    auto* empty = new QWidget(m_stack);
    empty->setObjectName(QStringLiteral("customerGroupsEmpty"));
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch();
    auto* icon = new QLabel(QStringLiteral("⊘"), empty);
    icon->setObjectName(QStringLiteral("noCustomerGroupIcon"));
    icon->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(icon);
    auto* none = translatedLabel(tr, QStringLiteral("no_customer_group"), empty, QStringLiteral("noCustomerGroup"));
    none->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(none);
    auto* first = new QPushButton(tr.text(QStringLiteral("GURUX QO'SHISH")), empty);
    first->setObjectName(QStringLiteral("addFirstGroupButton"));
    connect(first, &QPushButton::clicked, this, [this] { addGroup(); });
    emptyLayout->addWidget(first, 0, Qt::AlignHCenter);
    emptyLayout->addStretch();
    m_stack->addWidget(empty);
    auto* scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    auto* listHost = new QWidget(scroll);
    m_list = new QVBoxLayout(listHost);
    m_list->setAlignment(Qt::AlignTop);
    scroll->setWidget(listHost);
    m_stack->addWidget(scroll);
    layout->addWidget(m_stack, 1);
    render();
    fetchCustomerGroups();
}

QCoro::Task<void> CustomerGroups::fetchCustomerGroups() {
    QPointer<CustomerGroups> self(this);
    const int generation = ++m_readGeneration;
    std::optional<QList<AddCustomerGroupModel>> read;
    QString failure;
    std::exception_ptr error;
    try {
        auto groupsCall = m_services.customers.getAllCustomerGroup();
        read = co_await groupsCall;
    } catch (...) {
        error = std::current_exception();
        failure = customerErrorText(error);
    }
    if (!self)
        co_return;
    m_loading = false;
    // A read that started earlier and ends later does not put older groups back.
    if (generation == m_readGeneration) {
        if (read)
            m_groups = *read;
        m_loadFailure = error;
    }
    render();
    if (!read)
        showSnackBar(m_services.tr.text(QStringLiteral("Error fetching customer groups: ")) + failure);
}

QCoro::Task<void> CustomerGroups::deleteCustomerGroup(QString id) {
    QPointer<CustomerGroups> self(this);
    QString failure;
    try {
        auto sendCall = sendRequest(
            m_services.client,
            ServerRequest::remove(QStringLiteral("customerGroup/") + pathSegment(id), {}, Accepts::statusOnly()));
        co_await sendCall;
    } catch (...) {
        failure = shownReason(std::current_exception(), m_services.tr);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        showSnackBar(m_services.tr.text(QStringLiteral("Error deleting customer group: ")) + failure);
        co_return;
    }
    auto reread = fetchCustomerGroups();
    co_await reread;
    if (self)
        showSnackBar(m_services.tr.text(QStringLiteral("Customer group deleted successfully")));
}

void CustomerGroups::showSnackBar(const QString& message) {
    AppNotice::show(this, message, kGroupNoticeTime);
    QPointer<CustomerGroups> self(this);
    QTimer::singleShot(kGroupNoticeTime, this, [self] {
        if (self && self->isVisible())
            self->fetchCustomerGroups();
    });
}

void CustomerGroups::render() {
    retireLayoutItems(*m_list);
    if (m_loading) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // A list that could not be read is told with a retry, never shown as no groups.
    m_failureView =
        replaceLoadFailure(m_failureView, *m_stack, m_services.tr, m_loadFailure, [this] { fetchCustomerGroups(); });
    if (m_failureView) {
        m_stack->setCurrentWidget(m_failureView);
        return;
    }
    if (m_groups.isEmpty()) {
        m_stack->setCurrentIndex(1);
        return;
    }
    for (const AddCustomerGroupModel& group : m_groups) {
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("customerGroupCard_") + group.id.value_or(QString()));
        card->setFrameShape(QFrame::StyledPanel);
        auto* row = new QHBoxLayout(card);
        auto* text = new QVBoxLayout;
        QLabel* name = plainLabel(group.name, card, QStringLiteral("customerGroupName"));
        text->addWidget(name);
        text->addWidget(plainLabel(
            m_services.tr.text(QStringLiteral("customer_groups.percent_line")) + percentText(group.percent) + u'%',
            card, QStringLiteral("customerGroupPercent")));
        row->addLayout(text, 1);
        auto* edit = iconToolButton(card, QStringLiteral("editGroupButton"), QStringLiteral("edit"),
                                    QColor(0xFF, 0xA0, 0x00), 20, m_services.tr, QStringLiteral("edit"));
        connect(edit, &QToolButton::clicked, this, [this, group] { editGroup(group); });
        row->addWidget(edit);
        auto* remove = iconToolButton(card, QStringLiteral("deleteGroupButton"), QStringLiteral("delete"),
                                      QColor(0xD3, 0x2F, 0x2F), 20, m_services.tr, QStringLiteral("delete"));
        connect(remove, &QToolButton::clicked, this, [this, group] { showDeleteConfirmationDialog(group); });
        row->addWidget(remove);
        m_list->addWidget(card);
    }
    m_stack->setCurrentIndex(2);
}

QCoro::Task<void> CustomerGroups::addGroup() {
    QPointer<CustomerGroups> self(this);
    auto dialog = AddCustomerGroupDialog::showAddEditCustomerGroupDialog(this, m_services, std::nullopt);
    const bool stored = co_await dialog;
    if (self && stored)
        fetchCustomerGroups();
}

QCoro::Task<void> CustomerGroups::editGroup(AddCustomerGroupModel group) {
    QPointer<CustomerGroups> self(this);
    auto dialog = AddCustomerGroupDialog::showAddEditCustomerGroupDialog(this, m_services, group);
    const bool stored = co_await dialog;
    if (self && stored)
        fetchCustomerGroups();
}

void CustomerGroups::showDeleteConfirmationDialog(AddCustomerGroupModel group) {
    // A group without an id is not stored; "customerGroup/" alone would name another endpoint.
    if (!group.id || group.id->isEmpty())
        return;
    const Tr& tr = m_services.tr;
    const AppDialog::Confirmation question{tr.text(QStringLiteral("delete_customer_group")),
                                           tr.text(QStringLiteral("delete_group_confirmation")),
                                           tr.text(QStringLiteral("delete")), tr.text(QStringLiteral("cancel")), true};
    QPointer<CustomerGroups> self(this);
    AppDialog::confirm(this, question, [self, id = *group.id] {
        if (self)
            self->deleteCustomerGroup(id);
    });
}

}  // namespace kavsar::customers
