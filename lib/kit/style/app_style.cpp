#include "kit/style/app_style.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_icons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPalette>
#include <QRawFont>
#include <QStyleFactory>
#include <QSvgRenderer>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcStyle, "kavsar.style")

constexpr qsizetype kIconCacheLimit = 2048;

QIcon drawnIcon(const QString& path, const QColor& color, int size) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QPixmap pixmap = AppStyle::transparentPixmap(size);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // The drawings are black shapes; the colour is laid over what they cover.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, size, size), color);
    painter.end();
    return QIcon(pixmap);
}

QString styleSheetFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStyle) << "❌ Style sheet missing:" << file.fileName();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

void applyStyleAndPalette(QApplication& application) {
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setPalette(AppStyle::palette());
}

QIcon glyphIcon(char32_t codepoint, const QColor& color, int size) {
    QRawFont font = AppIcons::glyphFont();
    if (!font.isValid())
        return {};
    font.setPixelSize(size);
    const QString text = QString::fromUcs4(&codepoint, 1);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    if (glyphs.size() != 1 || glyphs.first() == 0)
        return {};
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    // Centred as a line of text would be: across by the glyph's advance, down by the font's
    // line height.
    const qreal left = (size - advances.first().x()) / 2.0;
    const qreal baseline = (size - (font.ascent() + font.descent())) / 2.0 + font.ascent();
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions({QPointF(0, 0)});
    QPixmap pixmap = AppStyle::transparentPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    painter.drawGlyphRun(QPointF(left, baseline), run);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

void AppStyle::apply(QApplication& application) {
    applyStyleAndPalette(application);
    application.setStyleSheet(styleSheet());
}

void AppStyle::applyForFirstWindow(QApplication& application) {
    applyStyleAndPalette(application);
    application.setStyleSheet(firstWindowStyleSheet());
}

void AppStyle::completeStyleSheet(QApplication& application) {
    // Setting the sheet polishes every widget again: done once, off the first frame's path.
    if (application.styleSheet() == firstWindowStyleSheet())
        application.setStyleSheet(styleSheet());
}

// Each read once: the root compares the application's sheet with them whenever a session
// begins, and the files are compiled in.
QString AppStyle::styleSheet() {
    static const QString whole = [] {
        QString sheet = firstWindowStyleSheet() + u'\n' + styleSheetFile(QStringLiteral(":/style/app.qss"));
        // Each feature area's rules in a file of its own, so an area's looks are read in one place.
        const QDir areas(QStringLiteral(":/style/areas"));
        for (const QString& name : areas.entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name))
            sheet += u'\n' + styleSheetFile(areas.filePath(name));
        return sheet;
    }();
    return whole;
}

QString AppStyle::firstWindowStyleSheet() {
    static const QString first = styleSheetFile(QStringLiteral(":/style/first_window.qss"));
    return first;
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
    // Lists draw the same few icons on every row and again on every change of state: each is
    // drawn once (the cache is dropped whole in the unlikely case it grows large).
    static QHash<QString, QIcon> drawnIcons;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(name).arg(color.rgba()).arg(size).arg(ratio);
    if (const auto cached = drawnIcons.constFind(key); cached != drawnIcons.cend())
        return cached.value();
    QIcon made;
    const QString drawing = AppIcons::drawingPath(name);
    if (!drawing.isEmpty())
        made = drawnIcon(drawing, color, size);
    if (made.isNull()) {
        if (const char32_t codepoint = AppIcons::codepoint(name))
            made = glyphIcon(codepoint, color, size);
    }
    if (made.isNull()) {
        qCWarning(lcStyle) << "❌ Icon missing:" << name;
        return {};
    }
    if (drawnIcons.size() >= kIconCacheLimit)
        drawnIcons.clear();
    drawnIcons.insert(key, made);
    return made;
}

QPixmap AppStyle::transparentPixmap(int size) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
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
    // A tile or badge its caller made larger than the icon keeps that size: its style sheet's
    // radius and background are drawn for it. A size this call gave earlier follows the icon.
    static constexpr char kSizedForIcon[] = "kavsarSizedForIcon";
    const QSize fixed = label.minimumSize();
    const bool sizedByCaller = fixed == label.maximumSize() && fixed.width() >= size && fixed.height() >= size &&
                               label.property(kSizedForIcon).toSize() != fixed;
    if (sizedByCaller)
        return;
    label.setFixedSize(size, size);
    label.setProperty(kSizedForIcon, QSize(size, size));
}

}  // namespace kavsar
