#include "features/workflow/widgets/workflow_property_panel.h"

#include "core/translation/tr.h"
#include "features/workflow/bloc/workflow_provider.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/card_drag.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::workflow {

namespace {

using namespace std::chrono_literals;

const QList<WorkflowActionType> kInputActions{
    WorkflowActionType::ADD_COMMENT,           WorkflowActionType::ADD_PAYMENT,
    WorkflowActionType::SHOW_PAYMENT_DIALOG,   WorkflowActionType::CHANGE_DELIVERY_DATE,
    WorkflowActionType::EDIT_PRODUCT_QUANTITY, WorkflowActionType::SELECT_DELIVERY_CAR,
};
const QList<WorkflowActionType> kAutomaticActions{
    WorkflowActionType::CREATE_TRADE,
    WorkflowActionType::CREATE_PURCHASE,
    WorkflowActionType::CREATE_PRODUCTION_ORDER,
    WorkflowActionType::SEND_NOTIFICATION,
    WorkflowActionType::GENERATE_CHECK,
    WorkflowActionType::UPDATE_CAR_KM,
};
// The actions with texts of their own: every action of the two groups, and these.
const QList<WorkflowActionType> kDescribedActions =
    kInputActions + kAutomaticActions +
    QList<WorkflowActionType>{
        WorkflowActionType::SELECT_RESPONSIBLE_USER, WorkflowActionType::CAPTURE_LOCATION,
        WorkflowActionType::SHOW_COMMENT_DIALOG,     WorkflowActionType::SHOW_DATE_PICKER,
        WorkflowActionType::EDIT_PRODUCT_LIST,
    };

constexpr auto kSnackTime = 4000ms;

QLabel* header(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(text, parent, LabelWrap::Words);
    label->setProperty("workflowText", "header");
    return label;
}

QLabel* hint(const QString& text, QWidget* parent, const QString& objectName = {}) {
    QLabel* label = plainLabel(text, parent, objectName, LabelWrap::Words);
    label->setProperty("workflowText", "hint");
    return label;
}

// A switch with its title and a line under it.
ToggleSwitch* addSwitch(QVBoxLayout* layout, QWidget* parent, const QString& title, const QString& subtitle,
                        const QString& objectName, bool on) {
    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->addWidget(plainLabel(title, parent, LabelWrap::Words));
    texts->addWidget(hint(subtitle, parent));
    row->addLayout(texts, 1);
    auto* toggle = new ToggleSwitch(parent);
    toggle->setObjectName(objectName);
    toggle->setChecked(on);
    toggle->setAccessibleName(title);
    row->addWidget(toggle, 0, Qt::AlignTop);
    layout->addLayout(row);
    return toggle;
}

QString actionKey(WorkflowActionType action, const char* part) {
    return QStringLiteral("workflow.actions.%1.%2").arg(workflowActionName(action), QLatin1StringView(part));
}

}  // namespace

QString WorkflowPropertyPanel::actionTitle(const Tr& tr, WorkflowActionType action) {
    if (!kDescribedActions.contains(action))
        return workflowActionName(action).replace(u'_', u' ');
    return tr.text(actionKey(action, "title"));
}

QString WorkflowPropertyPanel::actionDescription(const Tr& tr, WorkflowActionType action) {
    if (!kDescribedActions.contains(action))
        return tr.text(QStringLiteral("workflow.other_action"));
    return tr.text(actionKey(action, "description"));
}

WorkflowPropertyPanel::WorkflowPropertyPanel(WorkflowProvider& provider, const Tr& tr, QWidget* parent)
    : QScrollArea(parent), m_provider(provider), m_tr(tr) {
    setObjectName(QStringLiteral("workflowPropertyPanel"));
    setFixedWidth(kWidth);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("workflowPropertyContent"));
    m_layout = paddedColumn(m_content, 14, 10);
    m_empty = translatedLabel(tr, QStringLiteral("workflow.select_status"), m_content,
                              QStringLiteral("workflowPanelEmpty"), LabelWrap::Words);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setProperty("workflowText", "hint");
    m_layout->addWidget(m_empty, 1);
    // The title and the name field stay while the status is edited: rebuilt on every
    // keystroke, the field would lose the focus and the caret.
    m_head = new QWidget(m_content);
    auto* head = flushColumn(m_head);
    m_title = header(QString(), m_head);
    m_title->setObjectName(QStringLiteral("workflowPanelTitle"));
    head->addWidget(m_title);
    QLabel* nameLabel = plainLabel(QString(), m_head);
    bindText(*nameLabel, tr, QStringLiteral("workflow.status_name"));
    head->addWidget(nameLabel);
    m_name = new QLineEdit(m_head);
    m_name->setObjectName(QStringLiteral("workflowStatusName"));
    head->addWidget(m_name);
    m_layout->addWidget(m_head);
    setWidget(m_content);
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_shownId.isEmpty())
            m_provider.updateNodeName(m_shownId, text);
    });
    bindText(*m_title, tr, QStringLiteral("hr_manager.properties"));
    followLanguage(*this, tr, [this] { render(); });
    connect(&m_provider, &WorkflowProvider::changed, this, &WorkflowPropertyPanel::render);
}

void WorkflowPropertyPanel::render() {
    if (m_drag && m_drag->holding())
        return;  // redrawn once the row is let go
    const StepStatusModel* status = m_provider.selectedNode();
    if (m_body) {
        if (m_drag)
            m_drag->forget();
        retireWidget(m_body);
        m_body = nullptr;
    }
    m_empty->setVisible(!status);
    m_head->setVisible(status);
    if (!status) {
        m_shownId.clear();
        return;
    }
    m_shownId = status->id;
    if (m_name->text() != status->name) {
        m_name->setText(status->name);
        m_name->setCursorPosition(static_cast<int>(status->name.size()));
    }
    m_body = buildBody(m_content);
    m_layout->addWidget(m_body);
    // At once, not on the layout's next turn: what a click changed is there to click next.
    m_body->show();
}

QWidget* WorkflowPropertyPanel::buildBody(QWidget* parent) {
    const StepStatusModel& status = *m_provider.selectedNode();
    const QString id = status.id;
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("workflowPanelBody"));
    auto* layout = flushColumn(body, 10);
    if (WorkflowProvider::hasCreateTrade(status)) {
        auto* box = new QFrame(body);
        box->setObjectName(QStringLiteral("workflowSalesStatusBox"));
        auto* row = new QHBoxLayout(box);
        QLabel* mark = iconGlyph(box, QStringLiteral("check_circle"), QColor::fromRgba(0xFF2E8B57), 18);
        row->addWidget(mark);
        row->addWidget(plainLabel(m_tr.text(QStringLiteral("workflow.sales_status")), box, LabelWrap::Words), 1);
        layout->addWidget(box);
    }
    addAudiences(layout, body, id);
    ToggleSwitch* start = addSwitch(layout, body, m_tr.text(QStringLiteral("workflow.start")),
                                    m_tr.text(QStringLiteral("workflow.start_hint")),
                                    QStringLiteral("workflowStartSwitch"), status.start);
    connect(start, &ToggleSwitch::clicked, this, [this, id, start](bool on) {
        m_provider.setStartNode(id, on);
        // Switched off, nothing changed: the start only moves to another status.
        if (!on)
            start->setChecked(true);
    });
    ToggleSwitch* final = addSwitch(layout, body, m_tr.text(QStringLiteral("workflow.final")),
                                    m_tr.text(QStringLiteral("workflow.final_hint")),
                                    QStringLiteral("workflowFinalSwitch"), status.final);
    connect(final, &ToggleSwitch::clicked, this, [this, id](bool on) {
        if (StepStatusModel* edited = m_provider.status(id)) {
            edited->final = on;
            m_provider.notify();
        }
    });
    addActionOrder(layout, body, id);
    addActionGroups(layout, body, id);
    auto* remove = new QPushButton(m_tr.text(QStringLiteral("workflow.delete_status")), body);
    remove->setObjectName(QStringLiteral("workflowDeleteStatus"));
    AppStyle::setIcon(*remove, QStringLiteral("delete"), QColor::fromRgba(0xFFD32F2F), 18);
    remove->setText(m_tr.text(QStringLiteral("workflow.delete_status")));
    connect(remove, &QPushButton::clicked, this, [this] { m_provider.deleteSelected(); });
    layout->addWidget(remove);
    layout->addStretch(1);
    return body;
}

void WorkflowPropertyPanel::addAudiences(QVBoxLayout* layout, QWidget* parent, const QString& statusId) {
    layout->addWidget(header(m_tr.text(QStringLiteral("workflow.audiences")), parent));
    layout->addWidget(hint(m_tr.text(QStringLiteral("workflow.audiences_hint")), parent));
    if (m_provider.roles().isEmpty()) {
        layout->addWidget(
            hint(m_tr.text(QStringLiteral("workflow.no_roles")), parent, QStringLiteral("workflowNoRoles")));
        return;
    }
    const StepStatusModel& status = *m_provider.status(statusId);
    for (const WorkflowRoleOption& role : m_provider.roles()) {
        const auto audience = std::find_if(status.audiences.cbegin(), status.audiences.cend(),
                                           [&role](const WorkflowAudienceModel& a) { return a.roleId == role.id; });
        const bool ticked = audience != status.audiences.cend();
        const QString expandKey = statusId + u'/' + role.id;
        const bool open = ticked && m_open.value(expandKey, !audience->allUsersInRole);
        QFrame* card = panelFrame(parent, QStringLiteral("workflowRole_") + role.id);
        auto* column = new QVBoxLayout(card);
        auto* top = new QHBoxLayout;
        auto* box = new QCheckBox(role.name, card);
        box->setObjectName(QStringLiteral("workflowRoleCheck"));
        box->setChecked(ticked);
        top->addWidget(box, 1);
        connect(box, &QCheckBox::clicked, this, [this, statusId, role, expandKey](bool on) {
            StepStatusModel* edited = m_provider.status(statusId);
            if (!edited)
                return;
            if (on) {
                edited->audiences.append(WorkflowAudienceModel{role.id, role.name, true, {}});
            } else {
                edited->audiences.removeIf([&role](const WorkflowAudienceModel& a) { return a.roleId == role.id; });
                m_open.remove(expandKey);
            }
            m_provider.notify();
        });
        if (ticked) {
            auto* expand = tippedToolButton(card, QStringLiteral("workflowRoleExpand"), QStringLiteral("expand_more"),
                                            AppColors::mutedText, 18, m_tr, QStringLiteral("workflow.all_users"));
            expand->setCheckable(true);
            expand->setChecked(open);
            connect(expand, &QToolButton::clicked, this, [this, expandKey](bool opened) {
                m_open.insert(expandKey, opened);
                render();
            });
            top->addWidget(expand);
        }
        column->addLayout(top);
        if (open) {
            const bool all = audience->allUsersInRole;
            ToggleSwitch* everyone = new ToggleSwitch(m_tr.text(QStringLiteral("workflow.all_users")), card);
            everyone->setObjectName(QStringLiteral("workflowAllUsers"));
            everyone->setChecked(all);
            connect(everyone, &ToggleSwitch::clicked, this, [this, statusId, roleId = role.id](bool on) {
                editAudience(statusId, roleId, [on](WorkflowAudienceModel& a) {
                    a.allUsersInRole = on;
                    if (on)
                        a.userIds.clear();
                });
            });
            column->addWidget(everyone);
            if (!all) {
                bool any = false;
                for (const WorkflowUserOption& user : m_provider.users()) {
                    if (user.roleId != role.id)
                        continue;
                    any = true;
                    auto* pick = new QCheckBox(user.name + QStringLiteral(" (") + user.username + u')', card);
                    pick->setObjectName(QStringLiteral("workflowUser_") + user.id);
                    pick->setChecked(audience->userIds.contains(user.id));
                    connect(pick, &QCheckBox::clicked, this,
                            [this, statusId, roleId = role.id, userId = user.id](bool on) {
                                editAudience(statusId, roleId, [on, &userId](WorkflowAudienceModel& a) {
                                    if (on && !a.userIds.contains(userId))
                                        a.userIds.append(userId);
                                    else if (!on)
                                        a.userIds.removeAll(userId);
                                });
                            });
                    column->addWidget(pick);
                }
                if (!any)
                    column->addWidget(
                        hint(m_tr.text(QStringLiteral("workflow.no_users")), card, QStringLiteral("workflowNoUsers")));
            }
        }
        layout->addWidget(card);
    }
}

void WorkflowPropertyPanel::editAudience(const QString& statusId, const QString& roleId,
                                         const std::function<void(WorkflowAudienceModel&)>& edit) {
    StepStatusModel* edited = m_provider.status(statusId);
    if (!edited)
        return;
    for (WorkflowAudienceModel& a : edited->audiences) {
        if (a.roleId != roleId)
            continue;
        edit(a);
        break;
    }
    m_provider.notify();
}

void WorkflowPropertyPanel::addActionOrder(QVBoxLayout* layout, QWidget* parent, const QString& statusId) {
    layout->addWidget(header(m_tr.text(QStringLiteral("workflow.action_order")), parent));
    layout->addWidget(hint(m_tr.text(QStringLiteral("workflow.action_order_hint")), parent));
    const QList<WorkflowActionType> actions = m_provider.status(statusId)->actions;
    if (actions.isEmpty()) {
        layout->addWidget(
            hint(m_tr.text(QStringLiteral("workflow.no_actions")), parent, QStringLiteral("workflowNoActions")));
        return;
    }
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("workflowActionOrder"));
    auto* rows = flushColumn(list);
    QList<QWidget*> rowWidgets;
    for (qsizetype index = 0; index < actions.size(); ++index) {
        QFrame* row = panelFrame(list, QStringLiteral("workflowActionRow_%1").arg(index));
        auto* line = new QHBoxLayout(row);
        QLabel* badge = plainLabel(QString::number(index + 1), row);
        badge->setFixedSize(24, 24);
        badge->setAlignment(Qt::AlignCenter);
        badge->setObjectName(QStringLiteral("workflowActionNumber"));
        line->addWidget(badge, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        QLabel* title =
            plainLabel(actionTitle(m_tr, actions[index]), row, QStringLiteral("workflowActionTitle"), LabelWrap::Words);
        texts->addWidget(title);
        texts->addWidget(hint(actionDescription(m_tr, actions[index]), row));
        line->addLayout(texts, 1);
        QLabel* handle = iconGlyph(row, QStringLiteral("drag_indicator"), AppColors::mutedText, 20);
        bindToolTip(*handle, m_tr, QStringLiteral("workflow.drag_to_reorder"));
        line->addWidget(handle);
        rows->addWidget(row);
        rowWidgets.append(row);
    }
    layout->addWidget(list);
    // A row is dropped into the gap nearest the pointer: before the row whose upper half it is
    // over, after the last one below them all.
    auto gapAt = [list, rowWidgets](const QPoint& globalPos) -> QString {
        const QPoint at = list->mapFromGlobal(globalPos);
        if (!list->rect().adjusted(-20, -20, 20, 20).contains(at))
            return QString();
        for (qsizetype index = 0; index < rowWidgets.size(); ++index) {
            if (at.y() < rowWidgets[index]->geometry().center().y())
                return QString::number(index);
        }
        return QString::number(rowWidgets.size());
    };
    if (!m_drag) {
        m_drag = new CardDrag(
            this, CardDrag::Settings{.ghostName = QStringLiteral("workflowActionGhost"), .ghostWidth = 280},
            [this](const QPoint& globalPos) { return m_gapAt ? m_gapAt(globalPos) : QString(); },
            [](int, const QString& target) { return !target.isEmpty(); }, [](const QString&) {},
            [this](int row, const QString& target) {
                const QString id = m_shownId;
                const int gap = target.toInt();
                // The rows are drawn anew by the move; not while their mouse event is delivered.
                QTimer::singleShot(0, this, [this, id, row, gap] { m_provider.moveAction(id, row, gap); });
            });
        connect(m_drag, &CardDrag::released, this,
                [this] { QTimer::singleShot(0, this, &WorkflowPropertyPanel::render); });
    }
    m_gapAt = gapAt;
    for (qsizetype index = 0; index < rowWidgets.size(); ++index)
        m_drag->watch(rowWidgets[index], static_cast<int>(index));
}

void WorkflowPropertyPanel::addActionGroups(QVBoxLayout* layout, QWidget* parent, const QString& statusId) {
    const StepStatusModel& status = *m_provider.status(statusId);
    const struct {
        const char* header;
        const char* hint;
        const QList<WorkflowActionType>& actions;
    } groups[] = {{"workflow.group_input", "workflow.group_input_hint", kInputActions},
                  {"workflow.group_auto", "workflow.group_auto_hint", kAutomaticActions}};
    for (const auto& group : groups) {
        layout->addWidget(header(m_tr.text(QString::fromLatin1(group.header)), parent));
        layout->addWidget(hint(m_tr.text(QString::fromLatin1(group.hint)), parent));
        for (WorkflowActionType action : group.actions) {
            auto* row = new QWidget(parent);
            auto* line = flushRow(row);
            auto* box = new QCheckBox(row);
            box->setObjectName(QStringLiteral("workflowAction_") + workflowActionName(action));
            box->setChecked(status.hasAction(action));
            box->setAccessibleName(actionTitle(m_tr, action));
            line->addWidget(box, 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            texts->addWidget(plainLabel(actionTitle(m_tr, action), row, LabelWrap::Words));
            texts->addWidget(hint(actionDescription(m_tr, action), row));
            line->addLayout(texts, 1);
            connect(box, &QCheckBox::clicked, this,
                    [this, statusId, action](bool ticked) { tickAction(statusId, action, ticked); });
            layout->addWidget(row);
        }
    }
}

void WorkflowPropertyPanel::tickAction(const QString& statusId, WorkflowActionType action, bool ticked) {
    if (m_provider.setAction(statusId, action, ticked) > 0)
        AppNotice::show(this, m_tr.text(QStringLiteral("workflow.trade_moved")), kSnackTime);
}

}  // namespace kavsar::workflow
