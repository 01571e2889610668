#include "app_ui/app_style.h"

#include "app_ui/app_colors.h"
#include "app_ui/app_icons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QSvgRenderer>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcStyle, "kavsar.style")

QPixmap emptyIconPixmap(int size) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon drawnIcon(const QString& path, const QColor& color, int size) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QPixmap pixmap = emptyIconPixmap(size);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // The drawings are black shapes; the colour is laid over what they cover.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, size, size), color);
    painter.end();
    return QIcon(pixmap);
}

QIcon glyphIcon(char32_t codepoint, const QColor& color, int size) {
    const QString family = AppIcons::fontFamily();
    if (family.isEmpty())
        return {};
    QPixmap pixmap = emptyIconPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(family);
    font.setPixelSize(size);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString::fromUcs4(&codepoint, 1));
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

void AppStyle::apply(QApplication& application) {
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setPalette(palette());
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

QPalette AppStyle::palette() {
    QPalette palette;
    const QColor text = AppColors::text;
    palette.setColor(QPalette::Window, AppColors::page);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, AppColors::white);
    palette.setColor(QPalette::AlternateBase, AppColors::page);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, AppColors::mutedText);
    palette.setColor(QPalette::Button, AppColors::white);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, AppColors::white);
    palette.setColor(QPalette::Highlight, AppColors::blue);
    palette.setColor(QPalette::HighlightedText, AppColors::white);
    palette.setColor(QPalette::Link, AppColors::blue);
    palette.setColor(QPalette::ToolTipBase, AppColors::text);
    palette.setColor(QPalette::ToolTipText, AppColors::white);
    palette.setColor(QPalette::Light, AppColors::white);
    palette.setColor(QPalette::Mid, AppColors::border);
    palette.setColor(QPalette::Dark, AppColors::mutedText);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, AppColors::mutedText);
    return palette;
}

QIcon AppStyle::icon(const QString& name, const QColor& color, int size) {
    const QString drawing = AppIcons::drawingPath(name);
    if (!drawing.isEmpty()) {
        QIcon drawn = drawnIcon(drawing, color, size);
        if (!drawn.isNull())
            return drawn;
    }
    if (const char32_t codepoint = AppIcons::codepoint(name)) {
        QIcon glyph = glyphIcon(codepoint, color, size);
        if (!glyph.isNull())
            return glyph;
    }
    qCWarning(lcStyle) << "❌ Icon missing:" << name;
    return {};
}

QIcon AppStyle::controlIcon(char32_t glyph, const QColor& color, int size) {
    const QString name = AppIcons::controlGlyphName(glyph);
    if (name.isEmpty()) {
        qCWarning(lcStyle) << "❌ Icon missing: glyph" << Qt::hex << uint(glyph);
        return {};
    }
    return icon(name, color, size);
}

void AppStyle::setIcon(QAbstractButton& button, const QString& name, const QColor& color, int size) {
    button.setText(QString());
    button.setIcon(icon(name, color, size));
    button.setIconSize(QSize(size, size));
}

void AppStyle::setIcon(QLabel& label, const QString& name, const QColor& color, int size) {
    label.setPixmap(icon(name, color, size).pixmap(size, size));
    label.setFixedSize(size, size);
}

}  // namespace kavsar
