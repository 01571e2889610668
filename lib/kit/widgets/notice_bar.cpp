#include "kit/widgets/notice_bar.h"

#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_messages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace kavsar {

namespace {

QString noticeGroundSheet(const QString& name, const QColor& background) {
    return QStringLiteral("QFrame#%1 { background: %2; }").arg(name, background.name());
}

}  // namespace

QFrame* NoticeBar::show(QWidget* context, const QString& title, const QString& message, const QColor& background,
                        Edge edge, std::chrono::milliseconds duration, const QString& name, const QString& icon) {
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    delete window->findChild<QFrame*>(name, Qt::FindDirectChildrenOnly);
    auto* bar = new QFrame(window);
    bar->setObjectName(name);
    // The bar's round corners and white words are the sheet's; its ground is the caller's.
    bar->setProperty("noticeBar", true);
    bar->setStyleSheet(noticeGroundSheet(name, background));
    auto* layout = new QVBoxLayout(bar);
    if (!title.isEmpty()) {
        QLabel* heading = plainLabel(title, bar, name + QStringLiteral("Title"));
        heading->setProperty("noticeTitle", true);
        layout->addWidget(heading);
    }
    QLabel* text = plainLabel(message, bar, name + QStringLiteral("Text"), LabelWrap::Words);
    if (icon.isEmpty()) {
        layout->addWidget(text);
    } else {
        auto* row = new QHBoxLayout;
        auto* glyph = new QLabel(bar);
        glyph->setObjectName(name + QStringLiteral("Icon"));
        glyph->setProperty("iconName", icon);
        AppStyle::setIcon(*glyph, icon, Qt::white, 20);
        row->addWidget(glyph, 0, Qt::AlignTop);
        row->addWidget(text, 1);
        layout->addLayout(row);
    }
    bar->setFixedWidth(std::max(std::min(window->width() - 32, 560), 200));
    bar->adjustSize();
    const int y = edge == Edge::Top ? 12 : window->height() - bar->height() - 12;
    bar->move((window->width() - bar->width()) / 2, std::max(y, 0));
    bar->show();
    bar->raise();
    ShownMessages::report(title);
    ShownMessages::report(message);
    QTimer::singleShot(duration, bar, &QObject::deleteLater);
    return bar;
}

}  // namespace kavsar
