#include "features/tasks/board/task_filter_bar.h"
#include "kit/widgets/repolish.h"

#include "core/translation/tr.h"
#include "features/tasks/board/task_management_service.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

namespace kavsar::tasks {

namespace {

const QColor kFilterChosen = QColor::fromRgba(0xFF43A047);
const QColor kFilterIdle = QColor::fromRgba(0xFF337AFF);

}  // namespace

CustomSelectDropdown::CustomSelectDropdown(const QString& labelKey, const Tr& tr, QList<boost::json::object> items,
                                           std::optional<QString> selected, ChosenId onChosen, const QString& shownKey,
                                           const QString& icon, QWidget* parent)
    : QWidget(parent),
      m_items(std::move(items)),
      m_selected(std::move(selected)),
      m_onChosen(std::move(onChosen)),
      m_frame(new QFrame(this)),
      m_icon(new QLabel(m_frame)),
      m_iconName(icon),
      m_combo(new QComboBox(m_frame)),
      m_clear(new QToolButton(this)) {
    setMinimumWidth(140);
    setMaximumWidth(240);
    auto* row = flushRow(this, 4);
    m_frame->setObjectName(QStringLiteral("taskFilterFrame"));
    m_frame->setFixedHeight(50);
    auto* inside = insetRow(m_frame, 8, 4);
    inside->addWidget(m_icon);
    inside->addWidget(m_combo, 1);
    row->addWidget(m_frame, 1);
    m_clear->setObjectName(QStringLiteral("taskFilterClear"));
    m_clear->setAutoRaise(true);
    AppStyle::setIcon(*m_clear, QStringLiteral("close"), QColor::fromRgba(0xFFE53935), 16);
    bindToolTip(*m_clear, tr, QStringLiteral("task_filter.clear"));
    row->addWidget(m_clear);

    int current = -1;
    for (const boost::json::object& item : m_items) {
        const QString id = taskIdText(item, "id");
        m_combo->addItem(taskIdText(item, shownKey.toStdString()), id);
        if (m_selected && current < 0 && id == *m_selected)
            current = m_combo->count() - 1;
    }
    m_combo->setCurrentIndex(current);
    followLanguage(*m_combo, tr, [this, &tr, labelKey] { m_combo->setPlaceholderText(tr.text(labelKey)); });
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        const QString id = m_combo->itemData(index).toString();
        m_selected = id;
        showSelection();
        if (m_onChosen)
            m_onChosen(id);
    });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_selected.reset();
        m_combo->setCurrentIndex(-1);
        showSelection();
        if (m_onChosen)
            m_onChosen(std::nullopt);
    });
    showSelection();
}

void CustomSelectDropdown::showSelection() {
    const QColor color = m_selected ? kFilterChosen : kFilterIdle;
    if (m_frame->property("chosen").toBool() != m_selected.has_value()) {
        m_frame->setProperty("chosen", m_selected.has_value());
        repolish(*m_frame);
    }
    AppStyle::setIcon(*m_icon, m_iconName, color, 20);
    m_clear->setVisible(m_selected.has_value());
}

TaskFilterBar::TaskFilterBar(const TaskFilters& filters, const Tr& tr, ChosenId onBranch, ChosenId onStatus,
                             ChosenId onType, ChosenId onUser, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("taskFilterBar"));
    auto* outer = flushRow(this);
    QScrollArea* scroll = framelessScroll(this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(66);
    auto* row = new QWidget(scroll);
    auto* layout = insetRow(row, 0, 4, 16);
    const auto add = [&](const char* name, const char* key, const QList<boost::json::object>& items,
                         const std::optional<QString>& selected, ChosenId chosen, const char* shown, const char* icon) {
        auto* dropdown = new CustomSelectDropdown(QString::fromLatin1(key), tr, items, selected, std::move(chosen),
                                                  QString::fromLatin1(shown), QString::fromLatin1(icon), row);
        dropdown->setObjectName(QString::fromLatin1(name));
        layout->addWidget(dropdown, 1);
    };
    add("taskFilterBranch", "task_filter.select_branch", filters.branches, filters.branchId, std::move(onBranch),
        "name", "business");
    add("taskFilterStatus", "task_filter.select_status", filters.statuses, filters.statusId, std::move(onStatus),
        "name", "flag");
    add("taskFilterType", "task_filter.select_type", filters.types, filters.typeId, std::move(onType), "name",
        "category");
    add("taskFilterUser", "task_filter.select_user", filters.users, filters.userId, std::move(onUser), "firstName",
        "person");
    layout->addStretch(0);
    scroll->setWidget(row);
    outer->addWidget(scroll);
}

}  // namespace kavsar::tasks
