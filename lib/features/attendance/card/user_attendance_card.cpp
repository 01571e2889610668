#include "features/attendance/card/user_attendance_card.h"

#include "core/translation/tr.h"
#include "features/attendance/calendar/attendance_detail_dialog.h"
#include "features/attendance/widgets/attendance_texts.h"
#include "features/attendance/widgets/day_views.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::attendance {

namespace {

const QColor kCardGrey = QColor::fromRgb(0xFF9E9E9E);

struct Badge {
    const char* key;
    const char* icon;
    QRgb colour;
};

Badge badgeOf(const MonthSummary& summary) {
    if (summary.hasAnyWork() && summary.hasAnyWarning)
        return {"attendance.card.warnings", "warning", 0xFFFF9800};
    if (summary.hasAnyWork())
        return {"attendance.card.great", "check_circle", 0xFF4CAF50};
    return {"attendance.card.absent_month", "cancel", 0xFFF44336};
}

}  // namespace

UserAttendanceCard::UserAttendanceCard(UserMonthAttendance attendance, int year, int month, const Tr& tr,
                                       QWidget* parent)
    : QFrame(parent), m_attendance(std::move(attendance)), m_year(year), m_month(month), m_tr(tr) {
    setObjectName(QStringLiteral("userAttendanceCard"));
    m_summary = summarizeMonth(m_attendance.workTimes);
    build();
    followLanguage(*this, m_tr, [this] { render(); });
}

const WorkTimeResponse* UserAttendanceCard::findAttendanceForDay(const QDate& date) const {
    const auto found = m_summary.merged.constFind(date);
    return found == m_summary.merged.constEnd() ? nullptr : &*found;
}

QString UserAttendanceCard::badgeText() const {
    return m_tr.text(QString::fromLatin1(badgeOf(m_summary).key));
}

bool UserAttendanceCard::showsStrip() const {
    return m_switch->showsWide();
}

void UserAttendanceCard::build() {
    auto* column = insetColumn(this, 14, 12, 10);

    auto* header = new QHBoxLayout;
    const QString initial = m_attendance.firstName.isEmpty() ? QStringLiteral("?") : m_attendance.firstName.left(1);
    QLabel* avatar = plainLabel(initial.toUpper(), this, QStringLiteral("attendanceCardAvatar"));
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    header->addWidget(avatar);
    auto* names = new QVBoxLayout;
    QLabel* name =
        plainLabel(m_attendance.firstName + u' ' + m_attendance.lastName, this, QStringLiteral("attendanceCardName"));
    names->addWidget(name);
    if (m_attendance.username && !m_attendance.username->isEmpty()) {
        QLabel* username = plainLabel(u'@' + *m_attendance.username, this, QStringLiteral("attendanceCardUsername"));
        names->addWidget(username);
    }
    header->addLayout(names, 1);
    auto* right = new QVBoxLayout;
    QLabel* period = plainLabel(QStringLiteral("%1/%2").arg(m_month, 2, 10, QLatin1Char('0')).arg(m_year), this,
                                QStringLiteral("attendanceCardMonth"));
    period->setAlignment(Qt::AlignRight);
    right->addWidget(period);
    const Badge badge = badgeOf(m_summary);
    auto* badgeRow = new QHBoxLayout;
    badgeRow->addStretch(1);
    QLabel* badgeIcon = iconGlyph(this, QString::fromLatin1(badge.icon), QColor::fromRgb(badge.colour), 16);
    badgeRow->addWidget(badgeIcon);
    m_badge = plainLabel(QString(), this, QStringLiteral("attendanceCardBadge"));
    setTextColour(*m_badge, QColor::fromRgb(badge.colour));
    badgeRow->addWidget(m_badge);
    right->addLayout(badgeRow);
    header->addLayout(right);
    column->addLayout(header);

    auto* totals = new QHBoxLayout;
    const auto item = [this, totals](const char* icon, QColor iconColour, const char* key, qint64 value,
                                     const QString& name) {
        auto* box = new QVBoxLayout;
        QLabel* glyph = iconGlyph(this, QString::fromLatin1(icon), iconColour, 18);
        box->addWidget(glyph, 0, Qt::AlignHCenter);
        QLabel* caption = plainLabel(QString(), this);
        caption->setAlignment(Qt::AlignCenter);
        caption->setProperty("attendanceTotal", QStringLiteral("caption"));
        bindText(*caption, m_tr, QString::fromLatin1(key));
        box->addWidget(caption);
        QLabel* shown = plainLabel(QString(), this, name);
        shown->setAlignment(Qt::AlignCenter);
        shown->setProperty("attendanceTotal", QStringLiteral("value"));
        box->addWidget(shown);
        m_totals.append({shown, value});
        totals->addLayout(box, 1);
    };
    item("schedule", QColor::fromRgb(0xFF1976D2), "attendance.card.work", m_summary.totalMinutes,
         QStringLiteral("attendanceCardWork"));
    item("timer", m_summary.totalLate >= 1 ? QColor::fromRgb(0xFFF44336) : kCardGrey, "attendance.card.late",
         m_summary.totalLate, QStringLiteral("attendanceCardLate"));
    item("logout", m_summary.totalEarlyLeave >= 1 ? QColor::fromRgb(0xFFF44336) : kCardGrey, "attendance.card.early",
         m_summary.totalEarlyLeave, QStringLiteral("attendanceCardEarly"));
    item("bolt", m_summary.totalExtra >= 1 ? QColor::fromRgb(0xFF9C27B0) : kCardGrey, "attendance.card.extra",
         m_summary.totalExtra, QStringLiteral("attendanceCardExtra"));
    column->addLayout(totals);

    auto* wide = new QWidget(this);
    auto* wideColumn = flushColumn(wide);
    QLabel* swipe =
        translatedLabel(m_tr, QStringLiteral("attendance.card.swipe"), wide, QStringLiteral("attendanceCardSwipe"));
    wideColumn->addWidget(swipe);
    auto* scroll = new QScrollArea(wide);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(55 + 16);
    m_strip = new DayStrip(45, 55, scroll);
    m_strip->setObjectName(QStringLiteral("attendanceCardStrip"));
    scroll->setWidget(m_strip);
    wideColumn->addWidget(scroll);
    m_grid = new DayGrid(cardInitials(m_tr), this);
    m_grid->setObjectName(QStringLiteral("attendanceCardGrid"));
    connect(m_strip, &DayStrip::dayClicked, this, &UserAttendanceCard::openDay);
    connect(m_grid, &DayGrid::dayClicked, this, &UserAttendanceCard::openDay);
    m_switch = new WidthSwitch(wide, m_grid, this, this);
    column->addWidget(m_switch);
}

void UserAttendanceCard::render() {
    m_badge->setText(badgeText());
    DurationWords words = durationWords(m_tr, true);
    // A month's totals are hours of work: 200 of them are no "8 kun".
    words.inDays = false;
    for (const auto& [label, value] : std::as_const(m_totals))
        label->setText(formatLongDuration(value, words));
    const QStringList weekdays = cardWeekdays(m_tr);
    QList<DayTile> stripTiles;
    QList<DayTile> gridTiles;
    const int count = daysInMonth(m_year, m_month);
    for (int number = 1; number <= count; ++number) {
        const QDate day(m_year, m_month, number);
        const WorkTimeResponse* merged = findAttendanceForDay(day);
        const DayColours colours = cardColours(merged);
        DayTile tile;
        tile.date = day;
        tile.fill = colours.fill;
        tile.text = colours.text;
        tile.top = QString::number(number);
        tile.topBold = true;
        tile.bottom = weekdays.value(day.dayOfWeek() - 1);
        tile.topText = colours.text;
        tile.text = merged && hasWarning(*merged) ? QColor::fromRgb(0xFF424242) : QColor(255, 255, 255, 200);
        stripTiles.append(tile);
        DayTile cell;
        cell.date = day;
        cell.fill = colours.fill;
        cell.text = colours.text;
        cell.bottom = QString::number(number);
        gridTiles.append(cell);
    }
    m_strip->setTiles(std::move(stripTiles));
    m_grid->setWeekdayInitials(cardInitials(m_tr));
    m_grid->setTiles(std::move(gridTiles));
}

void UserAttendanceCard::openDay(const QDate& date) {
    const WorkTimeResponse* merged = findAttendanceForDay(date);
    if (!merged)
        return;
    showDialog(new AttendanceDetailDialog(date, *merged, m_tr, this));
}

}  // namespace kavsar::attendance
