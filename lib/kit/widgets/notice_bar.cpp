#include "kit/widgets/notice_bar.h"

#include "kit/style/plain_label.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace kavsar {

void NoticeBar::show(QWidget* context, const QString& title, const QString& message, const QColor& background,
                     Edge edge, std::chrono::milliseconds duration) {
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return;
    delete window->findChild<QFrame*>(QStringLiteral("noticeBar"), Qt::FindDirectChildrenOnly);
    auto* bar = new QFrame(window);
    bar->setObjectName(QStringLiteral("noticeBar"));
    bar->setStyleSheet(
        QStringLiteral("QFrame#noticeBar { background: %1; border-radius: 6px; } QLabel { color: white; }")
            .arg(background.name()));
    auto* layout = new QVBoxLayout(bar);
    if (!title.isEmpty()) {
        QLabel* heading = plainLabel(title, bar, QStringLiteral("noticeBarTitle"));
        heading->setStyleSheet(QStringLiteral("font-weight: 600;"));
        layout->addWidget(heading);
    }
    layout->addWidget(plainLabel(message, bar, QStringLiteral("noticeBarText"), LabelWrap::Words));
    bar->setFixedWidth(std::max(std::min(window->width() - 32, 560), 200));
    bar->adjustSize();
    const int y = edge == Edge::Top ? 12 : window->height() - bar->height() - 12;
    bar->move((window->width() - bar->width()) / 2, std::max(y, 0));
    bar->show();
    bar->raise();
    QTimer::singleShot(duration, bar, &QObject::deleteLater);
}

}  // namespace kavsar
