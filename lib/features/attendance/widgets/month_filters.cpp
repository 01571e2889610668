#include "features/attendance/widgets/month_filters.h"

#include "core/translation/tr.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::attendance {

namespace {

QToolButton* monthArrow(QWidget* parent, const Tr& tr, const QString& icon, const QString& name,
                        const QString& toolTipKey) {
    return iconToolButton(parent, name, icon, QColor::fromRgb(0xFF1976D2), 24, tr, toolTipKey);
}

}  // namespace

void addAttendanceTitle(QVBoxLayout* column, QWidget* page, const Tr& tr, const QString& objectName,
                        const QString& titleKey) {
    QLabel* title = translatedLabel(tr, titleKey, page, objectName);
    title->setProperty("attendanceTitle", true);
    column->addWidget(title);
}

QLabel* addMonthStepper(QVBoxLayout* column, QWidget* page, const Tr& tr, const MonthStepNames& names,
                        std::function<void(int step)> step) {
    auto* row = new QHBoxLayout;
    QToolButton* previous = monthArrow(page, tr, QStringLiteral("chevron_left"), names.previous,
                                       QStringLiteral("attendance.previous_month"));
    QToolButton* next =
        monthArrow(page, tr, QStringLiteral("chevron_right"), names.next, QStringLiteral("attendance.next_month"));
    QLabel* month = plainLabel(QString(), page, names.month);
    month->setAlignment(Qt::AlignCenter);
    month->setProperty("attendanceMonth", true);
    row->addWidget(previous);
    row->addWidget(month, 1);
    row->addWidget(next);
    column->addLayout(row);
    QObject::connect(previous, &QToolButton::clicked, page, [step] { step(-1); });
    QObject::connect(next, &QToolButton::clicked, page, [step] { step(1); });
    return month;
}

QComboBox* branchFilter(QWidget* page, const QString& objectName,
                        std::function<void(std::optional<QString> branchId)> chosen) {
    auto* filter = new QComboBox(page);
    filter->setObjectName(objectName);
    QObject::connect(filter, &QComboBox::activated, page, [filter, chosen](int index) {
        const QVariant value = filter->itemData(index);
        chosen(value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt);
    });
    return filter;
}

void fillBranchFilter(QComboBox& filter, const Tr& tr, const QList<BranchModel>& branches,
                      const std::optional<QString>& chosen) {
    filter.clear();
    filter.addItem(tr.text(QStringLiteral("attendance.all_branches")));
    for (const BranchModel& branch : branches)
        filter.addItem(branch.name, branch.id);
    const int index = chosen ? filter.findData(*chosen) : 0;
    filter.setCurrentIndex(index < 0 ? 0 : index);
}

}  // namespace kavsar::attendance
