#include "features/staff/roles/role_screen.h"

#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/staff/list/staff_screen.h"
#include "features/staff/models/staff_entry.h"
#include "features/staff/models/staff_models.h"
#include "features/staff/roles/add_role_page.h"
#include "features/staff/service/hr_requests.h"
#include "features/staff/widgets/list_read.h"
#include "features/staff/widgets/page_stack.h"
#include "features/staff/widgets/round_add_button.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/deletion_question.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/scrolled_list.h"
#include "kit/widgets/translated_text.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::staff {

namespace {

void roleNotice(QWidget* context, const QString& message, const QColor& colour) {
    NoticeBar::show(context, QString(), message, colour, NoticeBar::Edge::Bottom, std::chrono::milliseconds(3000));
}

void openEditor(const HrServices& services, const QString& businessId, QWidget* context, std::optional<QString> id,
                std::optional<QString> name) {
    PageStack* stack = PageStack::of(context);
    if (!stack)
        return;
    auto editor = std::make_unique<AddRolePage>(services, businessId, std::move(id), std::move(name));
    AddRolePage* shown = editor.get();
    QPointer<PageStack> into(stack);
    QObject::connect(shown, &AddRolePage::saved, stack, [services, businessId, shown, into] {
        if (into)
            into->replace(shown, std::make_unique<StaffScreen>(services, businessId), QStringLiteral("Hodimlar"));
    });
    stack->push(std::move(editor), QStringLiteral("rollar.add_role_title"));
}

}  // namespace

void editRole(const HrServices& services, const QString& businessId, QWidget* context, const QString& roleId,
              const QString& roleName) {
    openEditor(services, businessId, context, roleId, roleName);
}

void addRole(const HrServices& services, const QString& businessId, QWidget* context) {
    openEditor(services, businessId, context, std::nullopt, std::nullopt);
}

QCoro::Task<void> deleteRole(const HrServices& services, QWidget* context, QString roleId,
                             QList<boost::json::object>& roles,
                             std::function<void(QList<boost::json::object>)> updated) {
    QPointer<QWidget> where(context);
    const Tr& tr = services.tr;
    try {
        auto deleting = requestRoleDeletion(services.client, roleId);
        co_await deleting;
        if (!where)
            co_return;
        roles.removeIf([&roleId](const boost::json::object& role) { return memberText(role, "id") == roleId; });
        if (updated)
            updated(roles);
        roleNotice(where, tr.text(QStringLiteral("Role deleted successfully.")), NoticeBar::kGreen);
    } catch (const NoStoredToken&) {
        if (where)
            roleNotice(where, tr.text(QStringLiteral("Token not found.")), NoticeBar::kRed);
    } catch (const ServerRefusal& refusal) {
        if (where)
            roleNotice(where,
                       tr.text(QStringLiteral("Failed to delete role: ")) +
                           refusal.serverMessage().value_or(tr.text(QStringLiteral("Unknown error occurred"))),
                       NoticeBar::kRed);
    } catch (const std::exception&) {
        if (where)
            roleNotice(where,
                       tr.text(QStringLiteral("An error occurred: ")) + shownReason(std::current_exception(), tr),
                       NoticeBar::kRed);
    }
}

RoleScreen::RoleScreen(HrServices services, QString businessId, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_businessId(std::move(businessId)),
      m_body(new QStackedWidget(this)),
      m_list(new QVBoxLayout) {
    setObjectName(QStringLiteral("roleScreen"));
    auto* column = flushColumn(this);
    column->addWidget(m_body, 1);
    m_body->addWidget(progressRing(m_body, QStringLiteral("roleListProgress")));
    m_list->setContentsMargins(16, 12, 16, 80);
    m_body->addWidget(scrolledList(m_body, *m_list, QStringLiteral("roleList")));

    QPushButton* add = addRoundAddButton(*column, m_services.tr, QStringLiteral("addRoleButton"),
                                         QStringLiteral("rollar.add_role_title"), this);
    connect(add, &QPushButton::clicked, this, [this] { addRole(m_services, m_businessId, this); });
    connect(&m_services.tr, &Tr::languageChanged, this, [this] { render(); });
    fetchRoles();
}

QCoro::Task<void> RoleScreen::fetchRoles() {
    QPointer<RoleScreen> self(this);
    m_loading = true;
    render();
    std::exception_ptr failure;
    try {
        auto asking = requestRoles(m_services.client, m_businessId);
        const ServerAnswer answer = co_await asking;
        if (!self)
            co_return;
        m_roles = answer.objectElements();
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("roles not loaded"), error);
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_loading = false;
    m_failure = replaceLoadFailure(m_failure, *m_body, m_services.tr, failure, [this] { fetchRoles(); });
    render();
}

void RoleScreen::render() {
    showListRead(*m_body, m_loading, m_failure);
    retireLayoutItems(*m_list);
    const Tr& tr = m_services.tr;
    if (m_roles.isEmpty())
        m_list->addWidget(
            emptyListNote(tr.text(QStringLiteral("Lavozimlar mavjud emas")), QStringLiteral("rolesEmpty")));
    for (const boost::json::object& role : std::as_const(m_roles)) {
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("roleCard"));
        auto* row = new QHBoxLayout(card);
        const QString id = memberText(role, "id").value_or(QString());
        const QString name = memberText(role, "name").value_or(QString());
        QLabel* title = plainLabel(shownRoleName(tr, name), card, QStringLiteral("roleName"));
        row->addWidget(title, 1);
        QToolButton* more = iconToolButton(card, QStringLiteral("roleMoreButton"), QStringLiteral("more_vert"),
                                           AppColors::text, 22, tr, QStringLiteral("hr_manager.actions"));
        more->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(more);
        menu->setObjectName(QStringLiteral("roleMenu"));
        QAction* edit = menu->addAction(AppStyle::icon(QStringLiteral("edit"), AppColors::blue, 18),
                                        tr.text(QStringLiteral("edit")));
        edit->setObjectName(QStringLiteral("roleEdit"));
        QAction* remove = menu->addAction(AppStyle::icon(QStringLiteral("delete"), AppColors::danger, 18),
                                          tr.text(QStringLiteral("delete")));
        remove->setObjectName(QStringLiteral("roleDelete"));
        more->setMenu(menu);
        row->addWidget(more);
        connect(edit, &QAction::triggered, this,
                [this, card, id, name] { editRole(m_services, m_businessId, card, id, name); });
        connect(remove, &QAction::triggered, this, [this, role] { confirmDelete(role); });
        m_list->addWidget(card);
    }
    m_list->addStretch(1);
}

void RoleScreen::confirmDelete(const boost::json::object& role) {
    const QString id = memberText(role, "id").value_or(QString());
    askBeforeDeleting(*this, m_services.tr,
                      {QStringLiteral("role.confirm_delete"), QStringLiteral("rollar.confirm_delete"),
                       QStringLiteral("confirm"), QStringLiteral("common.cancel")},
                      [this, id] {
                          const QPointer<RoleScreen> self(this);
                          deleteRole(m_services, this, id, m_roles, [self](const QList<boost::json::object>&) {
                              if (self)
                                  self->render();
                          });
                      });
}

}  // namespace kavsar::staff
