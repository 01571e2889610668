#include "features/tasks/board/task_card.h"

#include "core/translation/tr.h"
#include "features/tasks/board/task_management_service.h"
#include "features/tasks/models/status_color.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/elided_label.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::tasks {

namespace {

QToolButton* cardButton(QWidget* parent, const Tr& tr, const char* name, const char* icon, QRgb color,
                        const char* toolTip) {
    QToolButton* button = iconToolButton(parent, QString::fromLatin1(name), QString::fromLatin1(icon),
                                         QColor::fromRgba(color), 20, tr, QString::fromUtf8(toolTip));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The status's colour on a faint ground of it.
QString statusChipSheet(const QColor& color) {
    QColor back = color;
    back.setAlphaF(0.1);
    return QStringLiteral("QLabel { color: %1; background: %2; }")
        .arg(color.name(QColor::HexArgb), back.name(QColor::HexArgb));
}

}  // namespace

QString taskCardName(const boost::json::object& task, const Tr& tr) {
    const QString name = taskIdText(task, "name");
    return task.contains("name") && !task.at("name").is_null() ? name : tr.text(QStringLiteral("Nomlanmagan"));
}

QString taskCardStatus(const boost::json::object& task, const Tr& tr) {
    return task.contains("status") && !task.at("status").is_null() ? taskIdText(task, "status")
                                                                   : tr.text(QStringLiteral("Nomaʼlum"));
}

double taskCompletionPercent(const boost::json::object& task) {
    const boost::json::value* value = task.if_contains("completionPercent");
    if (!value || !value->is_number())
        return 0;
    const double percent = value->to_number<double>();
    return std::isfinite(percent) ? percent : 0;
}

TaskCard::TaskCard(boost::json::object task, QList<boost::json::object> statuses, const Tr& tr, Actions actions,
                   QWidget* parent)
    : QFrame(parent), m_task(std::move(task)), m_statuses(std::move(statuses)), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("taskCard_") + taskIdText(m_task, "id"));
    setProperty("taskCard", true);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = insetColumn(this, QMargins(14, 12, 14, 10), 8);

    auto* top = new QHBoxLayout;
    // Long names end in an ellipsis at the card's width; the full name is the tool tip.
    QLabel* name = new ElidedLabel(taskCardName(m_task, tr), this);
    name->setObjectName(QStringLiteral("taskCardName"));
    setPointFont(*name, 12, QFont::DemiBold);
    name->setMinimumWidth(40);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(name, 1);
    const QColor chipColor = parseStatusColor(taskIdText(m_task, "statusColor"));
    QLabel* chip = plainLabel(taskCardStatus(m_task, tr), this, QStringLiteral("taskCardStatus"));
    chip->setStyleSheet(statusChipSheet(chipColor));
    top->addWidget(chip);
    layout->addLayout(top);

    const double percent = taskCompletionPercent(m_task);
    if (percent > 0) {
        auto* bar = new QProgressBar(this);
        bar->setObjectName(QStringLiteral("taskCardProgress"));
        bar->setRange(0, 100);
        bar->setValue(static_cast<int>(std::min(100.0, std::floor(percent))));
        bar->setTextVisible(false);
        bar->setFixedHeight(6);
        layout->addWidget(bar);
        QLabel* done = plainLabel(QString(), this, QStringLiteral("taskCardCompleted"));
        const QString shown = QString::number(percent, 'f', 0);
        followLanguage(*done, tr, [done, &tr, shown] {
            done->setText(tr.text(QStringLiteral("task_details.completed")).replace(QStringLiteral("{percent}"), shown));
        });
        layout->addWidget(done);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QToolButton* view = cardButton(this, tr, "taskCardView", "visibility", 0xFF3F51B5, "Ko'rish");
    QToolButton* status = cardButton(this, tr, "taskCardStatusMenu", "autorenew", 0xFFFF9800, "Statusni o'zgartirish");
    QToolButton* remove = cardButton(this, tr, "taskCardDelete", "delete", 0xFFE53935, "O'chirish");
    buttons->addWidget(view);
    buttons->addWidget(status);
    buttons->addWidget(remove);
    layout->addLayout(buttons);
    connect(view, &QToolButton::clicked, this, [this] {
        if (m_actions.onView)
            m_actions.onView();
    });
    connect(status, &QToolButton::clicked, this, &TaskCard::showStatusMenu);
    connect(remove, &QToolButton::clicked, this, [this] {
        if (m_actions.onDelete)
            m_actions.onDelete();
    });
}

QList<std::pair<QString, QString>> TaskCard::statusChoices() const {
    QList<std::pair<QString, QString>> choices;
    for (const boost::json::object& status : m_statuses)
        choices.append({taskIdText(status, "id"), taskIdText(status, "name")});
    return choices;
}

void TaskCard::showStatusMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("taskStatusMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto& [id, name] : statusChoices()) {
        QAction* action = menu->addAction(name);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id = id] {
            if (m_actions.onStatusChange)
                m_actions.onStatusChange(id);
        });
    }
    menu->popup(mapToGlobal(rect().bottomRight()));
}

}  // namespace kavsar::tasks
