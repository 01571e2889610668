#include "features/chat/widgets/busy_page.h"

#include "kit/widgets/busy_bar.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace kavsar::chat {

QWidget* busyPage(QWidget* parent, const QString& barName) {
    auto* host = new QWidget(parent);
    auto* column = new QVBoxLayout(host);
    QProgressBar* progress = busyBar(host, barName);
    progress->setMaximumWidth(160);
    column->addWidget(progress, 0, Qt::AlignCenter);
    return host;
}

}  // namespace kavsar::chat
