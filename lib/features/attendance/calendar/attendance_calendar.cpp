#include "features/attendance/calendar/attendance_calendar.h"

#include "core/translation/tr.h"
#include "features/attendance/calendar/attendance_detail_dialog.h"
#include "features/attendance/service/attendance_requests.h"
#include "features/attendance/widgets/attendance_texts.h"
#include "features/attendance/widgets/day_views.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace kavsar::attendance {

AttendanceCalendar::AttendanceCalendar(ApiClient& client, const Tr& tr, QString employeeId,
                                       std::function<QDate()> today, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_employeeId(std::move(employeeId)),
      m_today(std::move(today)),
      m_strip(nullptr),
      m_stripScroll(nullptr),
      m_calendar(nullptr),
      m_switch(nullptr) {
    setObjectName(QStringLiteral("AttendanceCalendar"));
    const QDate now = m_today();
    m_focusedDay = QDate(now.year(), now.month(), 1);
    m_selectedDay = m_focusedDay;

    auto* outer = flushColumn(this);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("attendanceCalendarCard"));
    auto* column = paddedColumn(card, 12);

    m_stripScroll = new QScrollArea(card);
    m_stripScroll->setObjectName(QStringLiteral("attendanceCalendarStripScroll"));
    m_stripScroll->setFrameShape(QFrame::NoFrame);
    m_stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stripScroll->setFixedHeight(90 + 16);
    m_strip = new DayStrip(60, 90, m_stripScroll);
    m_strip->setObjectName(QStringLiteral("attendanceCalendarStrip"));
    m_stripScroll->setWidget(m_strip);
    connect(m_strip, &DayStrip::dayClicked, this, [this](const QDate& day) { onDaySelected(day, day); });

    m_calendar = new QCalendarWidget(card);
    m_calendar->setObjectName(QStringLiteral("attendanceCalendarMonth"));
    m_calendar->setDateRange(QDate(2020, 1, 1), QDate(2030, 1, 1));
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& day) { onDaySelected(day, day); });

    m_switch = new WidthSwitch(m_stripScroll, m_calendar, this, card);
    column->addWidget(m_switch);
    outer->addWidget(card);
    followLanguage(*this, m_tr, [this] { render(); });
    fetchAttendanceData(m_focusedDay.year(), m_focusedDay.month());
}

bool AttendanceCalendar::showsStrip() const {
    return m_switch->showsWide();
}

QCoro::Task<void> AttendanceCalendar::fetchAttendanceData(int year, int month) {
    QPointer<AttendanceCalendar> self(this);
    QCoro::Task<std::optional<boost::json::array>> fetching = fetchEmployeeMonth(m_client, m_employeeId, year, month);
    const std::optional<boost::json::array> records = co_await fetching;
    if (!self || !records)
        co_return;
    m_month = buildCalendarMonth(year, month, *records);
    m_focusedDay = QDate(year, month, 1);
    m_selectedDay = m_focusedDay;
    m_loaded = true;
    render();
    Q_EMIT monthLoaded();
}

void AttendanceCalendar::onDaySelected(const QDate& selected, const QDate& focused) {
    m_selectedDay = selected;
    m_focusedDay = focused;
    render();
    const auto found = m_month.details.constFind(selected);
    if (found == m_month.details.constEnd())
        return;
    showDialog(new CalendarDayDialog(*found, m_tr, this));
}

void AttendanceCalendar::render() {
    const QStringList weekdays = calendarWeekdays(m_tr);
    const QDate first(m_focusedDay.year(), m_focusedDay.month(), 1);
    QList<DayTile> tiles;
    const int count = first.daysInMonth();
    for (int number = 1; number <= count; ++number) {
        const QDate day(first.year(), first.month(), number);
        const auto state = m_month.states.constFind(day);
        const DayColours colours =
            calendarColours(state == m_month.states.constEnd() ? std::nullopt : std::optional<DayState>(*state));
        DayTile tile;
        tile.date = day;
        tile.top = weekdays.value(day.dayOfWeek() - 1);
        tile.bottom = QString::number(number);
        tile.fill = state == m_month.states.constEnd() ? QColor(255, 255, 255, 128) : colours.fill;
        tile.text = colours.text;
        tile.selected = day == m_selectedDay;
        tile.topBold = tile.selected;
        tile.bottomBold = true;
        if (tile.selected)
            tile.topText = QColor::fromRgb(0xFF0D47A1);
        tiles.append(tile);
    }
    m_strip->setTiles(std::move(tiles));

    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    m_calendar->setCurrentPage(m_focusedDay.year(), m_focusedDay.month());
    m_calendar->setSelectedDate(m_selectedDay);
    for (auto it = m_month.states.cbegin(); it != m_month.states.cend(); ++it) {
        if (it.key().month() != first.month() || it.key().year() != first.year())
            continue;
        const DayColours colours = calendarColours(it.value());
        QTextCharFormat format;
        format.setBackground(colours.fill);
        format.setForeground(colours.text);
        format.setFontWeight(it.key() == m_selectedDay ? QFont::Bold : QFont::Normal);
        m_calendar->setDateTextFormat(it.key(), format);
    }
}

}  // namespace kavsar::attendance
