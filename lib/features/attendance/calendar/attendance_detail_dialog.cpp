#include "features/attendance/calendar/attendance_detail_dialog.h"

#include "core/translation/language_locale.h"
#include "core/translation/tr.h"
#include "features/attendance/models/day_merge.h"
#include "features/attendance/widgets/attendance_texts.h"
#include "kit/style/material_colors.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::attendance {

namespace {

// An icon, a label and a bold value on one line, in `color`.
QWidget* infoRow(QWidget* parent, const QString& icon, const QColor& iconColor, const QString& label,
                 const QString& value, const QColor& color, const QString& name) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* line = insetRow(row, 0, 4);
    QLabel* glyph = iconGlyph(row, icon, iconColor, 20);
    line->addWidget(glyph);
    QLabel* caption = plainLabel(label, row);
    setTextColour(*caption, color);
    line->addWidget(caption, 1);
    QLabel* shown = plainLabel(value, row, name + QStringLiteral("Value"));
    shown->setProperty("attendanceInfoValue", true);
    setTextColour(*shown, color);
    line->addWidget(shown);
    return row;
}

QWidget* noteBox(QWidget* parent, const Tr& tr, const QString& note, const QString& name) {
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    QLabel* title = plainLabel(tr.text(QStringLiteral("attendance.detail.note")), box, name + QStringLiteral("Title"));
    column->addWidget(title);
    column->addWidget(plainLabel(note, box, name + QStringLiteral("Text"), LabelWrap::Words));
    return box;
}

QPushButton* closeButton(AppDialog* dialog, const Tr& tr) {
    auto* close = new QPushButton(tr.text(QStringLiteral("attendance.close")), dialog);
    close->setObjectName(QStringLiteral("attendanceDetailClose"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    return close;
}

// A dot of the legend; the sheet colours it by its kind (normal, warning, absent).
QWidget* legendDot(QWidget* parent, const QString& kind, const QString& text) {
    auto* item = new QWidget(parent);
    auto* line = flushRow(item);
    auto* dot = new QLabel(item);
    dot->setFixedSize(10, 10);
    dot->setObjectName(QStringLiteral("attendanceLegendDot"));
    dot->setProperty("legend", kind);
    line->addWidget(dot);
    line->addWidget(plainLabel(text, item));
    return item;
}

QColor warnedColor(qint64 value, const QColor& on) {
    return value >= 1 ? on : MaterialColors::grey;
}

}  // namespace

void showDialog(AppDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->show();
}

AttendanceDetailDialog::AttendanceDetailDialog(const QDate& date, WorkTimeResponse record, const Tr& tr,
                                               QWidget* parent)
    : AppDialog(QString(), parent), m_record(std::move(record)), m_tr(tr) {
    setObjectName(QStringLiteral("attendanceDetailDialog"));
    build(date);
}

void AttendanceDetailDialog::build(const QDate& date) {
    QVBoxLayout* column = content();
    const DurationWords words = durationWords(m_tr, true);

    auto* header = new QHBoxLayout;
    auto* square = new QFrame(this);
    square->setObjectName(QStringLiteral("attendanceDetailDay"));
    auto* squareColumn = new QVBoxLayout(square);
    QLabel* dayNumber =
        plainLabel(date.toString(QStringLiteral("dd")), square, QStringLiteral("attendanceDetailDayNumber"));
    dayNumber->setAlignment(Qt::AlignCenter);
    squareColumn->addWidget(dayNumber);
    QLabel* monthName = plainLabel(languageLocale(m_tr.language()).toString(date, QStringLiteral("MMM")), square);
    monthName->setAlignment(Qt::AlignCenter);
    squareColumn->addWidget(monthName);
    header->addWidget(square);
    auto* titles = new QVBoxLayout;
    QLabel* weekday = plainLabel(languageLocale(m_tr.language()).toString(date, QStringLiteral("dddd, yyyy")), this,
                                 QStringLiteral("attendanceDetailWeekday"));
    titles->addWidget(weekday);
    QString pillText;
    QString pillIcon;
    QColor pillColor;
    // A day still open (arrived, not yet left) has no minutes yet, but the employee came.
    const bool came = m_record.minute > 0 || m_record.active;
    if (came && hasWarning(m_record)) {
        pillText = m_tr.text(QStringLiteral("attendance.status.warning"));
        pillIcon = QStringLiteral("warning");
        pillColor = MaterialColors::orange;
    } else if (came) {
        pillText = m_tr.text(QStringLiteral("attendance.status.perfect"));
        pillIcon = QStringLiteral("check_circle");
        pillColor = MaterialColors::green;
    } else {
        pillText = m_tr.text(QStringLiteral("attendance.status.absent"));
        pillIcon = QStringLiteral("cancel");
        pillColor = MaterialColors::red;
    }
    auto* pill = new QWidget(this);
    auto* pillLine = flushRow(pill);
    QLabel* pillGlyph = iconGlyph(pill, pillIcon, pillColor, 16);
    pillLine->addWidget(pillGlyph);
    QLabel* pillLabel = plainLabel(pillText, pill, QStringLiteral("attendanceDetailStatus"));
    setTextColour(*pillLabel, pillColor);
    pillLine->addWidget(pillLabel);
    pillLine->addStretch(1);
    titles->addWidget(pill);
    header->addLayout(titles, 1);
    column->addLayout(header);

    auto* times = new QHBoxLayout;
    const auto timeBlock = [this](const QString& caption, const QString& time, const QColor& color,
                                  const QString& name) {
        auto* block = new QVBoxLayout;
        QLabel* label = plainLabel(caption, this);
        label->setAlignment(Qt::AlignCenter);
        block->addWidget(label);
        QLabel* value = plainLabel(time, this, name);
        value->setAlignment(Qt::AlignCenter);
        value->setProperty("attendanceTime", true);
        setTextColour(*value, color);
        block->addWidget(value);
        return block;
    };
    times->addLayout(timeBlock(m_tr.text(QStringLiteral("attendance.detail.arrival")), formatTime(m_record.arrivalTime),
                               MaterialColors::green, QStringLiteral("attendanceDetailArrival")));
    QLabel* arrow = iconGlyph(this, QStringLiteral("arrow_forward"), MaterialColors::grey, 20);
    times->addWidget(arrow, 0, Qt::AlignCenter);
    times->addLayout(timeBlock(m_tr.text(QStringLiteral("attendance.detail.leave")), formatTime(m_record.leaveTime),
                               MaterialColors::red, QStringLiteral("attendanceDetailLeave")));
    column->addLayout(times);

    // A span of the day in words, after its icon in `colour`.
    const auto durationRow = [this, &words](const QString& icon, const QColor& colour, const QString& key,
                                            qint64 minutes, const QString& name) {
        return infoRow(this, icon, colour, m_tr.text(key), formatLongDuration(minutes, words), MaterialColors::grey800,
                       name);
    };
    column->addWidget(durationRow(QStringLiteral("schedule"), QColor::fromRgb(0xFF1976D2),
                                  QStringLiteral("attendance.detail.worked"), m_record.minute,
                                  QStringLiteral("attendanceDetailWorked")));
    column->addWidget(durationRow(QStringLiteral("schedule"), warnedColor(m_record.lateMinutes, MaterialColors::red),
                                  QStringLiteral("attendance.detail.late"), m_record.lateMinutes,
                                  QStringLiteral("attendanceDetailLate")));
    column->addWidget(durationRow(QStringLiteral("logout"),
                                  warnedColor(m_record.earlyLeaveMinutes, MaterialColors::red),
                                  QStringLiteral("attendance.detail.early"), m_record.earlyLeaveMinutes,
                                  QStringLiteral("attendanceDetailEarly")));
    column->addWidget(durationRow(QStringLiteral("bolt"), warnedColor(m_record.extraMinutes, MaterialColors::purple),
                                  QStringLiteral("attendance.detail.extra"), m_record.extraMinutes,
                                  QStringLiteral("attendanceDetailExtra")));
    const QString note = m_record.description.value_or(QString()).trimmed();
    if (!note.isEmpty())
        column->addWidget(
            noteBox(this, m_tr, m_record.description.value_or(QString()), QStringLiteral("attendanceDetailNote")));

    auto* legend = new QHBoxLayout;
    legend->addWidget(legendDot(this, QStringLiteral("normal"), m_tr.text(QStringLiteral("attendance.legend.normal"))));
    legend->addWidget(
        legendDot(this, QStringLiteral("warning"), m_tr.text(QStringLiteral("attendance.legend.warning"))));
    legend->addWidget(legendDot(this, QStringLiteral("absent"), m_tr.text(QStringLiteral("attendance.legend.absent"))));
    legend->addStretch(1);
    legend->addWidget(closeButton(this, m_tr));
    column->addLayout(legend);
}

CalendarDayDialog::CalendarDayDialog(boost::json::object details, const Tr& tr, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("attendance.detail.title")), parent), m_details(std::move(details)), m_tr(tr) {
    setObjectName(QStringLiteral("calendarDayDialog"));
    build();
}

void CalendarDayDialog::build() {
    QVBoxLayout* column = content();
    const DurationWords words = durationWords(m_tr, false);
    const QString date = textOf(m_details.if_contains("date")).value_or(QStringLiteral("--"));
    column->addWidget(infoRow(this, QStringLiteral("calendar_today"), QColor::fromRgb(0xFF1976D2),
                              m_tr.text(QStringLiteral("attendance.detail.date")), date, MaterialColors::grey800,
                              QStringLiteral("calendarDayDate")));
    column->addWidget(infoRow(this, QStringLiteral("login"), MaterialColors::green,
                              m_tr.text(QStringLiteral("attendance.detail.arrival_time")),
                              formatCalendarTime(m_details.if_contains("arrivalTime")), MaterialColors::grey800,
                              QStringLiteral("calendarDayArrival")));
    column->addWidget(infoRow(this, QStringLiteral("logout"), MaterialColors::red,
                              m_tr.text(QStringLiteral("attendance.detail.leave_time")),
                              formatCalendarTime(m_details.if_contains("leaveTime")), MaterialColors::grey800,
                              QStringLiteral("calendarDayLeave")));
    const qint64 late = toInt(m_details.if_contains("lateMinutes"));
    const qint64 early = toInt(m_details.if_contains("earlyLeaveMinutes"));
    const qint64 extra = toInt(m_details.if_contains("extraMinutes"));
    column->addWidget(infoRow(this, QStringLiteral("schedule"), late > 0 ? MaterialColors::red : MaterialColors::grey,
                              m_tr.text(QStringLiteral("attendance.detail.late_time")), formatLongDuration(late, words),
                              late > 0 ? MaterialColors::red : MaterialColors::grey800,
                              QStringLiteral("calendarDayLate")));
    column->addWidget(
        infoRow(this, QStringLiteral("logout"), early > 0 ? MaterialColors::red : MaterialColors::grey,
                m_tr.text(QStringLiteral("attendance.detail.early_time")), formatLongDuration(early, words),
                early > 0 ? MaterialColors::red : MaterialColors::grey800, QStringLiteral("calendarDayEarly")));
    column->addWidget(infoRow(this, QStringLiteral("bolt"), MaterialColors::purple,
                              m_tr.text(QStringLiteral("attendance.detail.extra")), formatLongDuration(extra, words),
                              MaterialColors::grey800, QStringLiteral("calendarDayExtra")));
    const QString note = textOf(m_details.if_contains("description")).value_or(QString());
    if (!note.trimmed().isEmpty())
        column->addWidget(noteBox(this, m_tr, note, QStringLiteral("calendarDayNote")));
    column->addWidget(closeButton(this, m_tr), 0, Qt::AlignRight);
}

}  // namespace kavsar::attendance
