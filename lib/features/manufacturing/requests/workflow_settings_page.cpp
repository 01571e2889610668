#include "features/manufacturing/requests/workflow_settings_page.h"

#include "core/translation/tr.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/frame_kinds.h"

#include "features/manufacturing/common/manufacture_errors.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/object_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace kavsar::manufacturing {

namespace {

const QStringList kWorkflowActions{QStringLiteral("VIEW"), QStringLiteral("CREATE"), QStringLiteral("APPROVE"),
                                   QStringLiteral("REJECT"), QStringLiteral("RESUBMIT")};

// A value of the options as text: ids may come as numbers.
QString optionText(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value && !value->is_null() ? toolkit::json::anyAsText(*value, key) : QString();
}

QStringList audienceActions(const boost::json::object& audience) {
    QStringList actions;
    if (const boost::json::value* list = audience.if_contains("actions"); list && list->is_array()) {
        for (const boost::json::value& action : list->as_array()) {
            if (action.is_string())
                actions.append(QString::fromUtf8(action.as_string().c_str()));
        }
    }
    return actions;
}

}  // namespace

ProductionRequestWorkflowSettingsPage::ProductionRequestWorkflowSettingsPage(ApiClient& client, const Tr& tr,
                                                                             QString businessId, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_service(client),
      m_businessId(std::move(businessId)),
      m_add(new QPushButton(this)),
      m_save(new QPushButton(this)),
      m_stack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("ProductionRequestWorkflowSettingsPage"));
    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QLabel* title =
        translatedLabel(tr, QStringLiteral("manufacture.workflow.title"), this, QStringLiteral("pageTitle"));

    bar->addWidget(title, 1);
    m_add->setObjectName(QStringLiteral("workflowAddStatus"));
    AppStyle::setIcon(*m_add, QStringLiteral("add"), AppColors::primary, 20);
    bindToolTip(*m_add, tr, QStringLiteral("manufacture.workflow.new_status"));
    m_save->setObjectName(QStringLiteral("workflowSave"));
    bindText(*m_save, tr, QStringLiteral("manufacture.requests.save"));
    bar->addWidget(m_add);
    bar->addWidget(m_save);
    column->addLayout(bar);
    m_stack->addWidget(progressRing(m_stack, QStringLiteral("workflowLoading")));
    auto* scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    auto* listColumn = new QVBoxLayout(list);
    QLabel* heading = translatedLabel(tr, QStringLiteral("manufacture.workflow.statuses"), list,
                                      QStringLiteral("workflowStatusesHeading"));
    listColumn->addWidget(heading);
    m_cards = new QVBoxLayout;
    listColumn->addLayout(m_cards);
    listColumn->addStretch();
    scroll->setWidget(list);
    m_stack->addWidget(scroll);
    column->addWidget(m_stack, 1);
    connect(m_add, &QPushButton::clicked, this, [this] { addStatus(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    // The cards are made anew in the current language.
    followLanguage(*this, tr, [this] { render(); });
    load();
}

QCoro::Task<void> ProductionRequestWorkflowSettingsPage::load() {
    const QPointer<ProductionRequestWorkflowSettingsPage> self(this);
    try {
        QCoro::Task<boost::json::object> reading = m_service.config(m_businessId);
        const boost::json::object config = co_await reading;
        if (!self)
            co_return;
        QCoro::Task<boost::json::object> offering = m_service.options(m_businessId);
        const boost::json::object options = co_await offering;
        if (!self)
            co_return;
        m_statuses.clear();
        for (const boost::json::object& status : toolkit::json::objectsUnder(config, "statuses"))
            m_statuses.append(ProductionRequestStatus::fromJson(status));
        m_roles = toolkit::json::objectsUnder(options, "roles");
        m_users = toolkit::json::objectsUnder(options, "users");
        m_loaded = true;
    } catch (...) {
        if (self)
            AppToast::errorToast(this, manufactureFailureText(std::current_exception()));
    }
    if (!self)
        co_return;
    m_loading = false;
    render();
}

QCoro::Task<void> ProductionRequestWorkflowSettingsPage::addStatus() {
    const QPointer<ProductionRequestWorkflowSettingsPage> self(this);
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("manufacture.workflow.new_status")), this);
    dialog->setObjectName(QStringLiteral("workflowStatusDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->content()->addWidget(plainLabel(m_tr.text(QStringLiteral("manufacture.workflow.status_name")), dialog));
    auto* name = new QLineEdit(dialog);
    name->setObjectName(QStringLiteral("workflowStatusName"));
    dialog->content()->addWidget(name);
    QPushButton* add = addCancelAndConfirm(
        *dialog, *dialog->content(), {m_tr.text(QStringLiteral("manufacture.requests.cancel")), QString()},
        {m_tr.text(QStringLiteral("productUnit.add")), QStringLiteral("workflowStatusAdd")});
    connect(add, &QPushButton::clicked, dialog, &QDialog::accept);
    auto typed = std::make_shared<QString>();
    connect(dialog, &QDialog::accepted, dialog, [typed, name] { *typed = name->text().trimmed(); });
    DialogResult closed{dialog};
    dialog->open();
    co_await closed;
    if (!self || typed->isEmpty())
        co_return;
    ProductionRequestStatus status;
    status.id = QStringLiteral("status_") + QString::number(QDateTime::currentMSecsSinceEpoch());
    status.name = *typed;
    status.orderNumber = m_statuses.size() + 1;
    status.start = m_statuses.isEmpty();
    m_statuses.append(status);
    render();
}

QCoro::Task<void> ProductionRequestWorkflowSettingsPage::grantRights(qsizetype statusIndex) {
    if (m_roles.isEmpty()) {
        AppToast::errorToast(this, m_tr.text(QStringLiteral("manufacture.workflow.no_roles")));
        co_return;
    }
    const QPointer<ProductionRequestWorkflowSettingsPage> self(this);
    const QString statusId = m_statuses.value(statusIndex).id;
    auto* dialog = new AppDialog(m_statuses.value(statusIndex).name + m_tr.text(QStringLiteral(" — huquqlar")), this);
    dialog->setObjectName(QStringLiteral("workflowRightsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(480);
    struct Grant {
        qsizetype role = 0;
        QStringList actions{QStringLiteral("VIEW")};
        bool allUsers = true;
        QStringList userIds;
    };
    auto grant = std::make_shared<Grant>();
    dialog->content()->addWidget(plainLabel(m_tr.text(QStringLiteral("manufacture.workflow.role")), dialog));
    auto* roles = new QComboBox(dialog);
    roles->setObjectName(QStringLiteral("workflowRole"));
    for (const boost::json::object& role : m_roles)
        roles->addItem(optionText(role, "name"));
    dialog->content()->addWidget(roles);
    for (const QString& action : kWorkflowActions) {
        auto* box = new QCheckBox(action, dialog);
        box->setObjectName(QStringLiteral("workflowAction_") + action);
        box->setChecked(grant->actions.contains(action));
        connect(box, &QCheckBox::toggled, dialog, [grant, action](bool on) {
            grant->actions.removeAll(action);
            if (on)
                grant->actions.append(action);
        });
        dialog->content()->addWidget(box);
    }
    auto* everyone = new QCheckBox(m_tr.text(QStringLiteral("manufacture.workflow.everyone")), dialog);
    everyone->setObjectName(QStringLiteral("workflowAllUsers"));
    everyone->setChecked(true);
    dialog->content()->addWidget(everyone);
    auto* people = new QWidget(dialog);
    auto* peopleColumn = flushColumn(people);
    dialog->content()->addWidget(people);
    const QList<boost::json::object> users = m_users;
    const QList<boost::json::object> roleList = m_roles;
    auto listPeople = [grant, people, peopleColumn, users, roleList] {
        retireLayoutItems(*peopleColumn);
        people->setVisible(!grant->allUsers);
        const QString roleId = optionText(roleList.value(grant->role), "id");
        for (const boost::json::object& user : users) {
            if (optionText(user, "roleId") != roleId)
                continue;
            const QString id = optionText(user, "id");
            auto* box = new QCheckBox(optionText(user, "firstName") + u' ' + optionText(user, "lastName") +
                                          QStringLiteral(" (") + optionText(user, "username") + u')',
                                      people);
            box->setObjectName(QStringLiteral("workflowUser_") + id);
            box->setChecked(grant->userIds.contains(id));
            QObject::connect(box, &QCheckBox::toggled, people, [grant, id](bool on) {
                grant->userIds.removeAll(id);
                if (on)
                    grant->userIds.append(id);
            });
            peopleColumn->addWidget(box);
        }
    };
    connect(roles, &QComboBox::activated, dialog, [grant, listPeople](int index) {
        grant->role = index;
        grant->userIds.clear();
        listPeople();
    });
    connect(everyone, &QCheckBox::toggled, dialog, [grant, listPeople](bool on) {
        grant->allUsers = on;
        listPeople();
    });
    listPeople();
    QPushButton* keep = addCancelAndConfirm(
        *dialog, *dialog->content(), {m_tr.text(QStringLiteral("manufacture.requests.cancel")), QString()},
        {m_tr.text(QStringLiteral("manufacture.requests.save")), QStringLiteral("workflowRightsSave")});
    connect(keep, &QPushButton::clicked, dialog, &QDialog::accept);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    const bool accepted = co_await opening;
    if (!self || !accepted)
        co_return;
    // The status may have moved while the dialog was open; it is found again by its id.
    for (ProductionRequestStatus& status : m_statuses) {
        if (status.id != statusId)
            continue;
        const boost::json::object& role = m_roles.value(grant->role);
        boost::json::array ids;
        for (const QString& id : grant->userIds)
            ids.emplace_back(id.toStdString());
        boost::json::array actions;
        for (const QString& action : grant->actions)
            actions.emplace_back(action.toStdString());
        status.audiences.append(boost::json::object{{"roleId", role.contains("id") ? role.at("id") : nullptr},
                                                    {"roleName", role.contains("name") ? role.at("name") : nullptr},
                                                    {"allUsersInRole", grant->allUsers},
                                                    {"userIds", std::move(ids)},
                                                    {"actions", std::move(actions)}});
    }
    render();
}

QCoro::Task<void> ProductionRequestWorkflowSettingsPage::save() {
    if (!m_loaded || m_saving)
        co_return;
    const QPointer<ProductionRequestWorkflowSettingsPage> self(this);
    m_saving = true;
    render();
    boost::json::array statuses;
    for (const ProductionRequestStatus& status : m_statuses)
        statuses.push_back(status.toJson());
    try {
        QCoro::Task<void> saving = m_service.saveConfig(
            m_businessId,
            boost::json::object{{"statuses", std::move(statuses)}, {"transitions", boost::json::array{}}});
        co_await saving;
        if (self)
            AppToast::successToast(this, m_tr.text(QStringLiteral("manufacture.workflow.saved")));
    } catch (...) {
        if (self)
            AppToast::errorToast(this, manufactureFailureText(std::current_exception()));
    }
    if (!self)
        co_return;
    m_saving = false;
    render();
}

void ProductionRequestWorkflowSettingsPage::render() {
    m_save->setEnabled(m_loaded && !m_saving);
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    retireLayoutItems(*m_cards);
    for (qsizetype i = 0; i < m_statuses.size(); ++i)
        m_cards->addWidget(statusCard(i, m_cards->parentWidget()));
}

QWidget* ProductionRequestWorkflowSettingsPage::statusCard(qsizetype index, QWidget* parent) {
    const ProductionRequestStatus& status = m_statuses[index];
    auto* card = panelFrame(parent, QStringLiteral("workflowStatusCard"));
    auto* column = new QVBoxLayout(card);
    const bool open = m_expanded.contains(status.id);
    auto* header = new QPushButton((open ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + status.name, card);
    header->setObjectName(QStringLiteral("workflowStatusHeader"));
    header->setFlat(true);

    connect(header, &QPushButton::clicked, this, [this, id = status.id] {
        if (!m_expanded.remove(id))
            m_expanded.insert(id);
        render();
    });
    column->addWidget(header);
    auto* kind = plainLabel(m_tr.text(status.start ? QStringLiteral("manufacture.workflow.start_status")
                                                   : QStringLiteral("manufacture.workflow.status")),
                            card);
    kind->setObjectName(QStringLiteral("workflowStatusKind"));
    column->addWidget(kind);
    if (!open)
        return card;
    for (qsizetype a = 0; a < status.audiences.size(); ++a) {
        const boost::json::object& audience = status.audiences[a];
        auto* row = new QHBoxLayout;
        const QString role = optionText(audience, "roleName");
        row->addWidget(plainLabel(
            QStringLiteral("🛡 ") + (role.isEmpty() ? m_tr.text(QStringLiteral("manufacture.workflow.role")) : role),
            card, QStringLiteral("workflowAudienceRole")));
        row->addWidget(plainLabel(audienceActions(audience).join(QStringLiteral(", ")), card,
                                  QStringLiteral("workflowAudienceActions")),
                       1);
        auto* remove = new QPushButton(QStringLiteral("✕"), card);
        remove->setObjectName(QStringLiteral("workflowAudienceDelete"));
        remove->setToolTip(m_tr.text(QStringLiteral("manufacture.workflow.remove")));
        connect(remove, &QPushButton::clicked, this, [this, id = status.id, a] {
            for (ProductionRequestStatus& each : m_statuses) {
                if (each.id == id && a < each.audiences.size())
                    each.audiences.removeAt(a);
            }
            render();
        });
        row->addWidget(remove);
        column->addLayout(row);
    }
    auto* grant = new QPushButton(m_tr.text(QStringLiteral("manufacture.workflow.grant")), card);
    grant->setIcon(AppStyle::icon(QStringLiteral("person_add"), AppColors::primary, 18));
    grant->setObjectName(QStringLiteral("workflowGrant"));
    grant->setFlat(true);
    connect(grant, &QPushButton::clicked, this, [this, index] { grantRights(index); });
    column->addWidget(grant);
    return card;
}

}  // namespace kavsar::manufacturing
