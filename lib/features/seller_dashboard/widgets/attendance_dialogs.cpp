#include "features/seller_dashboard/widgets/attendance_dialogs.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kavsar::seller_dashboard {

namespace {

const QColor kOutOfRangeRed = QColor::fromRgb(0xE5, 0x39, 0x35);
const QColor kSuccessGreen = QColor::fromRgb(0x2E, 0x7D, 0x32);
const QColor kLateOrange = QColor::fromRgb(0xE6, 0x51, 0x00);
const QColor kEarlyAmber = QColor::fromRgb(0xF9, 0xA8, 0x25);
constexpr int kBadgeBox = 88;

// The round badge: a pale disc, a thick translucent ring in the accent colour and the icon,
// drawn at the pulse's scale.
class AttendanceBadge : public QWidget {
public:
    AttendanceBadge(const QColor& accent, const QString& icon, QWidget* parent)
        : QWidget(parent), m_accent(accent), m_icon(AppStyle::icon(icon, accent, 36)) {
        setFixedSize(kBadgeBox, kBadgeBox);
    }
    void setScale(double scale) {
        m_scale = scale;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(m_scale, m_scale);
        QColor pale = m_accent;
        pale.setAlpha(30);
        QColor ring = m_accent;
        ring.setAlpha(80);
        painter.setPen(QPen(ring, 6));
        painter.setBrush(pale);
        painter.drawEllipse(QPointF(0, 0), 36, 36);
        m_icon.paint(&painter, QRect(-18, -18, 36, 36));
    }

private:
    QColor m_accent;
    QIcon m_icon;
    double m_scale = 1.0;
};

// The name the sheet knows an accent by.
QString accentTone(const QColor& accent) {
    if (accent == kSuccessGreen)
        return QStringLiteral("success");
    if (accent == kLateOrange)
        return QStringLiteral("late");
    if (accent == kEarlyAmber)
        return QStringLiteral("early");
    return QStringLiteral("outOfRange");
}

QPushButton* accentButton(const QString& text, const QColor& colour, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setMinimumHeight(40);
    button->setProperty("attendanceAccent", accentTone(colour));
    return button;
}

QString clockText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("HH:mm"));
}

QLabel* timeInfoRow(const QString& text, QWidget* parent) {
    return plainLabel(text, parent, QStringLiteral("attendanceTimeRow"));
}

}  // namespace

AttendanceDialog::AttendanceDialog(const QColor& accent, const QString& icon, const QString& title,
                                   const QString& message, QWidget* parent)
    : AppDialog(title, parent) {
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("attendanceDialog", true);
    setMinimumWidth(360);
    QVBoxLayout* column = content();
    column->setSpacing(12);
    auto* badge = new AttendanceBadge(accent, icon, this);
    column->addWidget(badge, 0, Qt::AlignHCenter);
    auto* text = plainLabel(message, this, QStringLiteral("attendanceDialogMessage"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);

    column->addWidget(text);
    m_body = new QWidget(this);
    insetColumn(m_body, QMargins(0, 4, 0, 0));
    column->addWidget(m_body);

    m_pulse = new QVariantAnimation(this);
    m_pulse->setStartValue(1.0);
    m_pulse->setKeyValueAt(0.5, 1.08);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(1800);
    m_pulse->setLoopCount(-1);
    m_pulse->setEasingCurve(QEasingCurve::InOutSine);
    connect(m_pulse, &QVariantAnimation::valueChanged, badge,
            [badge](const QVariant& value) { badge->setScale(value.toDouble()); });
    m_pulse->start();
}

AttendanceReasonDialog::AttendanceReasonDialog(const Tr& tr, const AttendanceReason& reason, const QDateTime& now,
                                               QWidget* parent)
    : AttendanceDialog(reason.lateArrival ? kLateOrange : kEarlyAmber,
                       reason.lateArrival ? QStringLiteral("running_with_errors") : QStringLiteral("schedule"),
                       tr.text(reason.lateArrival ? QStringLiteral("attendance_qr.late_arrival_title")
                                                  : QStringLiteral("attendance_qr.early_leave_title")),
                       tr.text(reason.lateArrival ? QStringLiteral("attendance_qr.late_arrival_message")
                                                  : QStringLiteral("attendance_qr.early_leave_message"))
                           .arg(reason.minutes),
                       parent) {
    setObjectName(QStringLiteral("attendanceReasonDialog"));
    const QColor accent = reason.lateArrival ? kLateOrange : kEarlyAmber;
    auto* layout = static_cast<QVBoxLayout*>(body()->layout());

    auto* times = new QFrame(body());
    times->setObjectName(QStringLiteral("attendanceTimes"));
    times->setProperty("attendanceAccent", accentTone(accent));
    auto* timesLayout = new QVBoxLayout(times);
    const QString scheduledKey = reason.lateArrival ? QStringLiteral("attendance_qr.scheduled_arrival_time")
                                                    : QStringLiteral("attendance_qr.scheduled_leave_time");
    timesLayout->addWidget(timeInfoRow(tr.text(scheduledKey).arg(clockText(reason.scheduled)), times));
    timesLayout->addWidget(timeInfoRow(tr.text(QStringLiteral("attendance_qr.current_time")).arg(clockText(now)), times));
    layout->addWidget(times);

    auto* label = new QLabel(tr.text(reason.lateArrival ? QStringLiteral("attendance_qr.late_reason_label")
                                                        : QStringLiteral("attendance_qr.reason_label")),
                             body());
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    m_text = new QPlainTextEdit(body());
    m_text->setObjectName(QStringLiteral("attendanceReasonField"));
    m_text->setPlaceholderText(tr.text(reason.lateArrival ? QStringLiteral("attendance_qr.late_reason_hint")
                                                          : QStringLiteral("attendance_qr.reason_hint")));
    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 3 + 16);
    layout->addWidget(m_text);
    m_error = new QLabel(tr.text(QStringLiteral("attendance_qr.reason_required")), body());
    m_error->setObjectName(QStringLiteral("attendanceReasonError"));
    m_error->setTextFormat(Qt::PlainText);

    m_error->hide();
    layout->addWidget(m_error);
    connect(m_text, &QPlainTextEdit::textChanged, m_error, &QWidget::hide);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr.text(QStringLiteral("attendance_qr.cancel")), body());
    cancel->setObjectName(QStringLiteral("attendanceReasonCancel"));
    cancel->setMinimumHeight(40);
    auto* confirmButton = accentButton(tr.text(QStringLiteral("attendance_qr.confirm")), accent,
                                       QStringLiteral("attendanceReasonConfirm"), body());
    confirmButton->setIcon(AppStyle::icon(QStringLiteral("check"), Qt::white, 18));
    buttons->addWidget(cancel);
    buttons->addWidget(confirmButton);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirmButton, &QPushButton::clicked, this, &AttendanceReasonDialog::confirm);
}

bool AttendanceReasonDialog::errorShown() const {
    return !m_error->isHidden();
}

void AttendanceReasonDialog::confirm() {
    const QString text = m_text->toPlainText().trimmed();
    if (text.isEmpty()) {
        m_error->show();
        return;
    }
    m_reason = text;
    accept();
}

void AttendanceDialogs::showNoticeBar(QWidget* context, const QString& message) {
    NoticeBar::show(context, QString(), message, NoticeBar::kRed, NoticeBar::Edge::Top,
                    std::chrono::milliseconds(3000));
}

QCoro::Task<void> AttendanceDialogs::showClosable(QWidget* context, QColor accent, QString icon, QString titleKey,
                                                  QString messageKey, bool greenButton) {
    auto* dialog = new AttendanceDialog(accent, icon, m_tr.text(titleKey), m_tr.text(messageKey), context);
    dialog->setObjectName(QStringLiteral("attendanceDialog"));
    auto* close = greenButton ? accentButton(m_tr.text(QStringLiteral("attendance_qr.close")), kSuccessGreen,
                                             QStringLiteral("attendanceDialogClose"), dialog)
                              : new QPushButton(m_tr.text(QStringLiteral("attendance_qr.close")), dialog);
    close->setObjectName(QStringLiteral("attendanceDialogClose"));
    close->setMinimumHeight(40);
    dialog->content()->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->show();
    DialogResult closed{dialog};
    co_await closed;
}

QCoro::Task<void> AttendanceDialogs::showOutOfRange(QWidget* context) {
    auto shown = showClosable(context, kOutOfRangeRed, QStringLiteral("location_off"),
                              QStringLiteral("attendance_qr.out_of_range_title"),
                              QStringLiteral("attendance_qr.out_of_range_message"), false);
    co_await shown;
}

QCoro::Task<std::optional<QString>> AttendanceDialogs::askReason(QWidget* context, AttendanceReason reason,
                                                                 QDateTime now) {
    QPointer<AttendanceReasonDialog> dialog = new AttendanceReasonDialog(m_tr, reason, now, context);
    // A tap outside does not close it; only its buttons do.
    dialog->setWindowFlag(Qt::WindowCloseButtonHint, false);
    dialog->findChild<QToolButton*>(QStringLiteral("appDialogClose"))->hide();
    dialog->show();
    DialogResult closed{dialog.data()};
    const int result = co_await closed;
    if (result != QDialog::Accepted || !dialog)
        co_return std::nullopt;
    co_return dialog->reason();
}

QCoro::Task<void> AttendanceDialogs::showSuccess(QWidget* context, bool isCheckIn) {
    auto shown = showClosable(context, kSuccessGreen, QStringLiteral("check_circle"),
                              isCheckIn ? QStringLiteral("attendance_qr.check_in_success_title")
                                        : QStringLiteral("attendance_qr.check_out_success_title"),
                              isCheckIn ? QStringLiteral("attendance_qr.check_in_success_message")
                                        : QStringLiteral("attendance_qr.check_out_success_message"),
                              true);
    co_await shown;
}

}  // namespace kavsar::seller_dashboard
