#include "features/settings/scales/widgets/notice_bar.h"

#include "kit/widgets/repolish.h"

#include <QTimer>

namespace kavsar::settings {

NoticeBar::NoticeBar(QWidget* parent) : QLabel(parent), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("noticeBar"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setContentsMargins(12, 8, 12, 8);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void NoticeBar::showError(const QString& text, std::chrono::milliseconds duration) {
    present(text, true, duration);
}

void NoticeBar::showSuccess(const QString& text, std::chrono::milliseconds duration) {
    present(text, false, duration);
}

void NoticeBar::present(const QString& text, bool error, std::chrono::milliseconds duration) {
    m_error = error;
    setText(text);
    setProperty("error", error);
    repolish(*this);
    show();
    m_timer->start(duration);
}

}  // namespace kavsar::settings
