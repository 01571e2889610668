#pragma once

#include "core/page_fwd.h"
#include "features/seller_dashboard/service/check_in_procedure.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <exception>
#include <optional>

class QTimer;
class QVariantAnimation;

namespace kavsar::seller_dashboard {

// The two-position switch of the attendance card: false on the left (check-out), true on
// the right (check-in), drawn in the accent colour with the text beside the indicator. A
// click asks for the other position; the switch moves only when told its value.
class AttendanceSwitch : public QWidget {
    Q_OBJECT

public:
    explicit AttendanceSwitch(QWidget* parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value);
    void setAccent(const QColor& accent);
    void setText(const QString& text);
    const QString& text() const { return m_text; }

    QSize sizeHint() const override { return {320, 48}; }

Q_SIGNALS:
    void moved(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_value = false;
    double m_position = 0;  // 0 left, 1 right
    QColor m_accent;
    QString m_text;
    QVariantAnimation* m_slide;
};

// The attendance card of the employee homes: at work or not, the arrival or leave time,
// the time worked so far, and the switch that runs the check-in or check-out. Reads today's
// attendance when made and again after a recorded check-in or check-out; what it shows is
// always what the server answered.
class PersistentCheckInToggle : public QWidget {
    Q_OBJECT

public:
    PersistentCheckInToggle(ApiClient& apiClient, const Tr& tr, CheckInEnvironment environment = {},
                            QWidget* parent = nullptr);
    ~PersistentCheckInToggle() override;

    bool active() const { return m_active; }
    bool busy() const { return m_busy; }
    const std::optional<QDateTime>& arrivalTime() const { return m_arrival; }
    const std::optional<QDateTime>& leaveTime() const { return m_leave; }
    qint64 workedSeconds() const { return m_workedSeconds; }

    // Reads today's attendance; only the newest read is applied.
    QCoro::Task<void> loadCheckInStatus();
    // The switch moved to `value` (true: check-in).
    QCoro::Task<void> onToggleChanged(bool value);

    // "HH:mm" of the date-time's own clock, "-" for none.
    static QString formatTime(const std::optional<QDateTime>& time);
    // Hours, minutes and seconds, each at least two digits: "01:02:03", "100:00:00".
    static QString formatDuration(qint64 seconds);
    // A number is milliseconds since 1970 (local time); any other value is read as an ISO
    // 8601 date-time, none when it does not read. Throws for a number beyond the range of
    // date-times.
    static std::optional<QDateTime> parseDateTime(const boost::json::value* value);

private:
    void updateWorkTimer();
    void tick();
    void render();
    // The kit's failure view in place of the card while today's status could not be read; none
    // takes it away.
    void showReadFailure(std::exception_ptr failure);

    ApiClient& m_apiClient;
    const Tr& m_tr;
    CheckInEnvironment m_environment;
    bool m_active = false;
    bool m_busy = false;
    std::optional<QDateTime> m_arrival;
    std::optional<QDateTime> m_leave;
    qint64 m_workedSeconds = 0;
    quint64 m_readGeneration = 0;
    QTimer* m_timer;

    QStackedLayout* m_stack;
    QWidget* m_card;
    QLabel* m_badge;
    QLabel* m_icon;
    AttendanceSwitch* m_switch;
    QLabel* m_worked;
    QWidget* m_failure = nullptr;
};

}  // namespace kavsar::seller_dashboard
