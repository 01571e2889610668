#include "features/staff/list/staff_list_widget.h"

#include "core/translation/tr.h"
#include "features/staff/models/staff_models.h"
#include "kit/images/cached_image.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace kavsar::staff {

namespace {

QAction* menuEntry(QMenu* menu, const QString& icon, const QColor& colour, const QString& text, const char* name) {
    QAction* action = menu->addAction(AppStyle::icon(icon, colour, 18), text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

StaffListWidget::StaffListWidget(const Tr& tr, ImageSource& images, StaffListActions actions, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_images(images), m_actions(std::move(actions)), m_cards(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("staffListWidget"));
    m_cards->setContentsMargins(12, 12, 12, 80);
    m_cards->setSpacing(10);
}

void StaffListWidget::setEntries(const QList<StaffEntry>& entries) {
    retireLayoutItems(*m_cards);
    m_menus.clear();
    for (const StaffEntry& entry : entries)
        m_cards->addWidget(card(entry));
    m_cards->addStretch(1);
}

QMenu* StaffListWidget::menuOf(int card) const {
    return m_menus.value(card);
}

QWidget* StaffListWidget::card(const StaffEntry& entry) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("staffCard"));
    card->setProperty("warned", entry.warned);
    auto* column = insetColumn(card, QMargins(12, 10, 8, 10));
    auto* row = new QHBoxLayout;
    column->addLayout(row);

    auto* avatar = new QWidget(card);
    avatar->setFixedSize(48, 48);
    QWidget* picture = nullptr;
    if (!entry.photoId.isEmpty()) {
        picture = new CachedImage(m_images, entry.photoId, 24, 48, 48, avatar);
    } else {
        auto* fallback = new QLabel(avatar);
        fallback->setFixedSize(48, 48);
        fallback->setPixmap(QPixmap(QStringLiteral(":/images/default_user.png"))
                                .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        picture = fallback;
    }
    picture->setObjectName(QStringLiteral("staffAvatar"));
    if (entry.warned) {
        auto* badge = new QLabel(avatar);
        badge->setObjectName(QStringLiteral("staffWarningBadge"));
        badge->setFixedSize(18, 18);
        AppStyle::setIcon(*badge, QStringLiteral("warning"), AppColors::red, 14);
        badge->setAlignment(Qt::AlignCenter);
        badge->move(30, 30);
    }
    row->addWidget(avatar);

    auto* texts = new QVBoxLayout;
    QLabel* name = plainLabel(entry.fullName(), card, QStringLiteral("staffName"));
    texts->addWidget(name);
    const QString subtitle = entry.roleName ? m_tr.text(QStringLiteral("position")) + QStringLiteral(": ") +
                                                  shownRoleName(m_tr, *entry.roleName)
                                            : m_tr.text(QStringLiteral("unknown"));
    texts->addWidget(plainLabel(subtitle, card, QStringLiteral("staffRole")));
    row->addLayout(texts, 1);

    QToolButton* more = iconToolButton(card, QStringLiteral("staffMoreButton"), QStringLiteral("more_vert"),
                                       AppColors::text, 22, m_tr, QStringLiteral("hr_manager.actions"));
    more->setPopupMode(QToolButton::InstantPopup);
    // The dots are the whole sign of the menu; Qt's own arrow beside them is noise.
    row->addWidget(more);

    if (entry.warned) {
        auto* line = new QHBoxLayout;
        QLabel* sign = iconGlyph(card, QStringLiteral("info"), AppColors::red, 16);
        line->addWidget(sign);
        QLabel* reason = plainLabel(m_tr.text(QStringLiteral("Ogohlantirish: ")) + entry.warningDescription, card,
                                    QStringLiteral("staffWarningReason"), LabelWrap::Words);
        line->addWidget(reason, 1);
        column->addLayout(line);
    }

    auto* menu = new QMenu(more);
    menu->setObjectName(QStringLiteral("staffMenu"));
    const StaffEntry shown = entry;
    QAction* view = menuEntry(menu, QStringLiteral("visibility"), AppColors::blue,
                              m_tr.text(QStringLiteral("hr_manager.view")), "staffView");
    connect(view, &QAction::triggered, this, [this, shown] { m_actions.view(shown); });
    QAction* edit = menuEntry(menu, QStringLiteral("edit"), AppColors::blue,
                              m_tr.text(QStringLiteral("hr_manager.edit")), "staffEdit");
    connect(edit, &QAction::triggered, this, [this, shown] { m_actions.edit(shown); });
    if (entry.warned) {
        QAction* lift = menuEntry(menu, QStringLiteral("check_circle"), AppColors::blue,
                                  m_tr.text(QStringLiteral("Ogohlantirishni olish")), "staffRemoveWarning");
        connect(lift, &QAction::triggered, this, [this, shown] { m_actions.removeWarning(shown); });
    } else {
        QAction* warn = menuEntry(menu, QStringLiteral("warning"), AppColors::orange,
                                  m_tr.text(QStringLiteral("Ogohlantirish")), "staffWarn");
        connect(warn, &QAction::triggered, this, [this, shown] { m_actions.warn(shown); });
    }
    QAction* dismiss = menuEntry(menu, QStringLiteral("person_remove"), AppColors::danger,
                                 m_tr.text(QStringLiteral("Ishdan boshatish")), "staffDismiss");
    connect(dismiss, &QAction::triggered, this, [this, shown] { m_actions.dismiss(shown); });
    QAction* remove = menuEntry(menu, QStringLiteral("delete"), AppColors::danger,
                                m_tr.text(QStringLiteral("hr_manager.delete")), "staffDelete");
    connect(remove, &QAction::triggered, this, [this, shown] { m_actions.remove(shown.id); });
    QAction* chat = menuEntry(menu, QStringLiteral("chat"), AppColors::blue, m_tr.text(QStringLiteral("Vazifa (chat)")),
                              "staffTaskChat");
    connect(chat, &QAction::triggered, this, [this, shown] { m_actions.taskChat(shown); });

    QMenu* salary = menu->addMenu(AppStyle::icon(QStringLiteral("payments"), AppColors::blue, 18),
                                  m_tr.text(QStringLiteral("hr_manager.salary")));
    salary->setObjectName(QStringLiteral("staffSalaryMenu"));
    salary->menuAction()->setObjectName(QStringLiteral("staffSalary"));
    salary->addSection(m_tr.text(QStringLiteral("hr_manager.salary")));
    QAction* advance = menuEntry(salary, QStringLiteral("payments"), AppColors::blue,
                                 m_tr.text(QStringLiteral("hr_manager.give_advance")), "staffGiveAdvance");
    connect(advance, &QAction::triggered, this, [this, card, shown] { m_actions.pay(card, shown, true); });
    QAction* pay = menuEntry(salary, QStringLiteral("payments"), AppColors::blue,
                             m_tr.text(QStringLiteral("hr_manager.give_salary")), "staffGiveSalary");
    connect(pay, &QAction::triggered, this, [this, card, shown] { m_actions.pay(card, shown, false); });
    QAction* list = menuEntry(salary, QStringLiteral("list"), AppColors::blue,
                              m_tr.text(QStringLiteral("hr_manager.view_salaries")), "staffViewSalaries");
    connect(list, &QAction::triggered, this, [this, shown] { m_actions.viewSalaries(shown); });
    QAction* type = menuEntry(salary, QStringLiteral("tune"), AppColors::blue,
                              m_tr.text(QStringLiteral("hr_manager.edit_salary_type")), "staffEditSalaryType");
    connect(type, &QAction::triggered, this, [this, shown] { m_actions.editSalaryType(shown); });
    more->setMenu(menu);
    m_menus.append(menu);
    return card;
}

}  // namespace kavsar::staff
