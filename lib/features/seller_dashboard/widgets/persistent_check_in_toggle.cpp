#include "features/seller_dashboard/widgets/persistent_check_in_toggle.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/translation/tr.h"
#include "features/seller_dashboard/widgets/attendance_dialogs.h"
#include "features/seller_dashboard/widgets/attendance_scan_dialog.h"
#include "kit/style/app_style.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/number_animation.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QStackedLayout>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kavsar::seller_dashboard {

Q_LOGGING_CATEGORY(lcCheckInToggle, "kavsar.attendance.toggle")

namespace {

const QColor kAtWorkAccent = QColor::fromRgb(0x38, 0x8E, 0x3C);

const QColor kAwayAccent = QColor::fromRgb(0xD3, 0x2F, 0x2F);

// The range of date-times the server's other clients accept: ±100 000 000 days.
constexpr double kMaxEpochMs = 8.64e15;

QString twoDigits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

AttendanceSwitch::AttendanceSwitch(QWidget* parent)
    : QWidget(parent), m_slide(numberAnimation(this, 400, QEasingCurve::InOutCubic, [this](double value) {
          m_position = value;
          update();
      })) {
    setObjectName(QStringLiteral("checkInSwitch"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AttendanceSwitch::setValue(bool value) {
    if (value == m_value)
        return;
    m_value = value;
    m_slide->stop();
    m_slide->setStartValue(m_position);
    m_slide->setEndValue(value ? 1.0 : 0.0);
    m_slide->start();
}

void AttendanceSwitch::setAccent(const QColor& accent) {
    m_accent = accent;
    update();
}

void AttendanceSwitch::setText(const QString& text) {
    m_text = text;
    update();
}

void AttendanceSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_accent);
    painter.drawRoundedRect(track, radius, radius);

    const double knob = track.height() - 8;
    const double left = track.left() + 4 + m_position * (track.width() - knob - 8);
    const QRectF indicator(left, track.top() + 4, knob, knob);
    painter.setBrush(Qt::white);
    painter.drawEllipse(indicator);
    const bool checkIn = m_position >= 0.5;
    const QIcon icon = AppStyle::icon(checkIn ? QStringLiteral("login") : QStringLiteral("logout"),
                                      checkIn ? kAtWorkAccent : kAwayAccent, 24);
    icon.paint(&painter, indicator.adjusted(8, 8, -8, -8).toRect());

    // The text sits on the side the indicator leaves free.
    QRectF textArea = track.adjusted(16, 0, -16, 0);
    if (checkIn)
        textArea.setRight(indicator.left() - 8);
    else
        textArea.setLeft(indicator.right() + 8);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString shown = QFontMetrics(font).elidedText(m_text, Qt::ElideRight, int(textArea.width()));
    painter.drawText(textArea, Qt::AlignVCenter | (checkIn ? Qt::AlignLeft : Qt::AlignRight), shown);
}

void AttendanceSwitch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT moved(!m_value);
}

PersistentCheckInToggle::PersistentCheckInToggle(ApiClient& apiClient, const Tr& tr, CheckInEnvironment environment,
                                                 QWidget* parent)
    : QWidget(parent), m_apiClient(apiClient), m_tr(tr), m_environment(environment), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("checkInToggle"));
    // The desktop's scanner takes the code typed or pasted where the camera cannot read it.
    if (!m_environment.devices.scanner)
        m_environment.devices.scanner = std::make_shared<DesktopQrScanner>(tr);
    m_environment = m_environment.withDefaults();
    if (!m_environment.prompts)
        m_environment.prompts = std::make_shared<AttendanceDialogs>(tr);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &PersistentCheckInToggle::tick);

    auto* outer = insetColumn(this, QMargins(16, 12, 16, 4));
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("checkInCard"));
    outer->addWidget(m_card);
    m_stack = new QStackedLayout(m_card);

    auto* content = new QWidget(m_card);
    auto* column = insetColumn(content, 16, 12, 10);
    auto* header = new QHBoxLayout;
    m_icon = new QLabel(content);
    header->addWidget(m_icon);
    auto* title = new QLabel(content);
    title->setObjectName(QStringLiteral("checkInTitle"));
    title->setTextFormat(Qt::PlainText);
    bindText(*title, tr, QStringLiteral("check_in.title"));

    header->addWidget(title, 1);
    m_badge = new QLabel(content);
    m_badge->setObjectName(QStringLiteral("checkInBadge"));
    m_badge->setTextFormat(Qt::PlainText);
    header->addWidget(m_badge);
    column->addLayout(header);
    m_switch = new AttendanceSwitch(content);
    column->addWidget(m_switch);
    m_worked = new QLabel(content);
    m_worked->setObjectName(QStringLiteral("workedTimeLabel"));
    m_worked->setTextFormat(Qt::PlainText);
    m_worked->setAlignment(Qt::AlignRight);

    column->addWidget(m_worked);
    m_stack->addWidget(content);

    auto* progress = busyBar(m_card, QStringLiteral("checkInProgress"));
    progress->setFixedHeight(6);
    auto* waiting = new QWidget(m_card);
    waiting->setFixedHeight(82);
    auto* waitingLayout = new QVBoxLayout(waiting);
    waitingLayout->addWidget(progress, 0, Qt::AlignVCenter);
    m_stack->addWidget(waiting);

    connect(m_switch, &AttendanceSwitch::moved, this, [this](bool value) { onToggleChanged(value); });
    followLanguage(*this, tr, [this] { render(); });
    loadCheckInStatus();
}

PersistentCheckInToggle::~PersistentCheckInToggle() = default;

QString PersistentCheckInToggle::formatTime(const std::optional<QDateTime>& time) {
    return time ? time->toString(QStringLiteral("HH:mm")) : QStringLiteral("-");
}

QString PersistentCheckInToggle::formatDuration(qint64 seconds) {
    // An arrival after this computer's now (its clock behind the server's) has worked no time yet.
    seconds = std::max<qint64>(seconds, 0);
    return twoDigits(seconds / 3600) + u':' + twoDigits(seconds % 3600 / 60) + u':' + twoDigits(seconds % 60);
}

std::optional<QDateTime> PersistentCheckInToggle::parseDateTime(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_number()) {
        const double milliseconds = std::trunc(value->to_number<double>());
        if (!(std::abs(milliseconds) <= kMaxEpochMs))
            throw std::out_of_range("the time is beyond the range of date-times");
        return QDateTime::fromMSecsSinceEpoch(qint64(milliseconds));
    }
    const QDateTime read = QDateTime::fromString(toolkit::json::anyAsText(*value), Qt::ISODateWithMs);
    if (!read.isValid())
        return std::nullopt;
    return read;
}

QCoro::Task<void> PersistentCheckInToggle::loadCheckInStatus() {
    const QPointer<PersistentCheckInToggle> self(this);
    const quint64 generation = ++m_readGeneration;
    try {
        auto readingUserId = m_apiClient.userStorage().fetchUserId();
        const QString userId = co_await readingUserId;
        if (!self || userId.size() != 36)
            co_return;
        auto asking =
            sendRequest(m_apiClient, ServerRequest::get(QStringLiteral("workTime/today-status/") + pathSegment(userId),
                                                        {}, Accepts::successTrue()));
        const ServerAnswer answer = co_await asking;
        if (!self || generation != m_readGeneration)
            co_return;
        const boost::json::object today = answer.read([&answer] {
            const boost::json::value& object = answer.requiredObject();
            if (!object.is_object())
                throw toolkit::json::JsonTypeError("object", "object", toolkit::json::kindName(object));
            return object.get_object();
        });
        const std::optional<QDateTime> arrival = parseDateTime(today.if_contains("arrivalTime"));
        const std::optional<QDateTime> leave = parseDateTime(today.if_contains("leaveTime"));
        const boost::json::value* active = today.if_contains("active");
        m_arrival = arrival;
        m_leave = leave;
        m_active = active && active->is_bool() && active->get_bool();
        showReadFailure(nullptr);
        render();
        updateWorkTimer();
    } catch (const std::exception& failure) {
        qCWarning(lcCheckInToggle).noquote()
            << "Davomat holatini olishda xatolik: " + QString::fromUtf8(failure.what());
        // A status not read is no "not at work": the card says it failed and can read again.
        if (self && generation == m_readGeneration) {
            showReadFailure(std::current_exception());
            render();
        }
    }
}

void PersistentCheckInToggle::showReadFailure(std::exception_ptr failure) {
    if (m_failure) {
        m_stack->removeWidget(m_failure);
        m_failure->deleteLater();
        m_failure = nullptr;
    }
    if (!failure)
        return;
    m_failure = loadFailureView(
        m_tr, failure, [this] { loadCheckInStatus(); }, m_card);
    m_stack->addWidget(m_failure);
}

QCoro::Task<void> PersistentCheckInToggle::onToggleChanged(bool value) {
    if (m_busy)
        co_return;
    const QPointer<PersistentCheckInToggle> self(this);
    m_busy = true;
    render();
    auto running = handleCheckInOrOut(QPointer<QWidget>(this), m_apiClient, value, m_environment);
    const bool recorded = co_await running;
    if (!self)
        co_return;
    if (recorded) {
        auto reading = loadCheckInStatus();
        co_await reading;
        if (!self)
            co_return;
    }
    m_busy = false;
    render();
}

void PersistentCheckInToggle::updateWorkTimer() {
    m_timer->stop();
    if (m_active && m_arrival) {
        m_timer->start();
        return;
    }
    m_workedSeconds = 0;
    render();
}

void PersistentCheckInToggle::tick() {
    if (!m_arrival)
        return;
    m_workedSeconds = m_arrival->secsTo(m_environment.now());
    render();
}

void PersistentCheckInToggle::render() {
    if (m_failure && !m_busy)
        m_stack->setCurrentWidget(m_failure);
    else
        m_stack->setCurrentIndex(m_busy ? 1 : 0);

    const QColor accent = m_active ? kAtWorkAccent : kAwayAccent;
    // The sheet draws the card and its badge green at work, red away.
    if (!m_card->property("atWork").isValid() || m_card->property("atWork").toBool() != m_active) {
        m_card->setProperty("atWork", m_active);
        for (QWidget* marked : {static_cast<QWidget*>(m_card), static_cast<QWidget*>(m_badge)}) {
            repolish(*marked);
        }
    }
    m_icon->setPixmap(AppStyle::icon(QStringLiteral("qr_code_scanner"), accent, 24).pixmap(24, 24));
    m_badge->setText(m_tr.text(m_active ? QStringLiteral("check_in.arrived") : QStringLiteral("check_in.left")));
    m_switch->setAccent(accent);
    m_switch->setValue(m_active);
    const auto withTime = [this](const char* key, const QString& time) {
        return m_tr.text(QString::fromLatin1(key)).replace(QStringLiteral("{time}"), time);
    };
    m_switch->setText(m_active ? withTime("check_in.scan_arrival", formatTime(m_arrival))
                               : withTime("check_in.scan_leave", formatTime(m_leave)));
    m_worked->setVisible(m_active);
    m_worked->setText(withTime("check_in.worked", formatDuration(m_workedSeconds)));
}

}  // namespace kavsar::seller_dashboard
