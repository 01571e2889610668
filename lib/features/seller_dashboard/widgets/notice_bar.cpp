#include "features/seller_dashboard/widgets/notice_bar.h"

#include "kit/style/shown_messages.h"

#include <algorithm>

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace kavsar::seller_dashboard {

void showNoticeBar(QWidget* context, const QString& message, const QColor& colour, std::chrono::milliseconds duration) {
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return;
    const QString name = QStringLiteral("noticeBar");
    if (auto* previous = window->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly))
        previous->deleteLater();
    auto* bar = new QLabel(message, window);
    bar->setObjectName(name);
    bar->setTextFormat(Qt::PlainText);
    bar->setWordWrap(true);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->setStyleSheet(QStringLiteral("QLabel#noticeBar{background:%1;color:white;font-weight:bold;"
                                      "padding:12px 16px;border-radius:8px;}")
                           .arg(colour.name()));
    const int width = std::max(200, window->width() - 32);
    bar->setFixedWidth(width);
    bar->adjustSize();
    bar->move(16, 8);
    bar->raise();
    bar->show();
    ShownMessages::report(message);
    QTimer::singleShot(duration, bar, &QObject::deleteLater);
}

}  // namespace kavsar::seller_dashboard
