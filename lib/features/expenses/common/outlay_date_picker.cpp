#include "features/expenses/common/outlay_date_picker.h"

#include "kit/style/app_style.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::expenses {

QString dayToIsoText(const QDate& day) {
    return QDateTime(day, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QDate dayOfText(const QString& text) {
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

OutlayDatePicker::OutlayDatePicker(const Tr& tr, const QString& placeholder, bool clearButton, QWidget* parent)
    : QWidget(parent), m_field(new QLineEdit(this)) {
    auto* layout = flushRow(this);
    m_field->setObjectName(QStringLiteral("outlayDateField"));
    m_field->setReadOnly(true);
    m_field->setPlaceholderText(placeholder);
    m_field->setMinimumHeight(36);
    m_field->setCursor(Qt::PointingHandCursor);
    m_field->installEventFilter(this);
    layout->addWidget(m_field, 1);
    if (clearButton) {
        auto* clear = new QToolButton(this);
        clear->setObjectName(QStringLiteral("outlayDateClear"));
        clear->setIcon(AppStyle::icon(QStringLiteral("close"), Qt::darkGray, 18));
        bindToolTip(*clear, tr, QStringLiteral("Sanani tozalash"));
        connect(clear, &QToolButton::clicked, this, &OutlayDatePicker::cleared);
        layout->addWidget(clear);
    }
}

void OutlayDatePicker::setDate(const QString& stored) {
    m_stored = stored;
    const QDate day = dayOfText(stored);
    m_field->setText(day.isValid() ? day.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

bool OutlayDatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::MouseButtonRelease)
        openPicker();
    return QWidget::eventFilter(watched, event);
}

void OutlayDatePicker::openPicker() {
    if (!m_picking)
        pick();
}

QCoro::Task<void> OutlayDatePicker::pick() {
    m_picking = true;
    const QPointer<OutlayDatePicker> self(this);
    const QDate stored = dayOfText(m_stored);
    const DayPickerNames names{QStringLiteral("outlayDatePickerDialog"), QStringLiteral("outlayDatePickerCalendar"),
                               QStringLiteral("outlayDatePickerOk")};
    QCoro::Task<std::optional<QDate>> picking = pickDay(window(), QDate(2000, 1, 1), QDate(2100, 1, 1),
                                                        stored.isValid() ? stored : QDate::currentDate(), names);
    const std::optional<QDate> day = co_await std::move(picking);
    if (!self)
        co_return;
    m_picking = false;
    if (day)
        Q_EMIT datePicked(dayToIsoText(*day));
}

}  // namespace kavsar::expenses
