#include "app_ui/app_style.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QPainter>
#include <QStyleFactory>
#include <QSvgRenderer>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcStyle, "kavsar.style")

}  // namespace

void AppStyle::apply(QApplication& application) {
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setStyleSheet(styleSheet());
}

QString AppStyle::styleSheet() {
    QFile file(QStringLiteral(":/style/app.qss"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStyle) << "❌ Style sheet missing:" << file.fileName();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QIcon AppStyle::icon(const QString& name, const QColor& color, int size) {
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!renderer.isValid()) {
        qCWarning(lcStyle) << "❌ Icon missing:" << name;
        return {};
    }
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // The drawings are black shapes; the colour is laid over what they cover.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, size, size), color);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace kavsar
