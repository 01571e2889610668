// Draws the menu pictures the home grid and the management menu name (assets/images/*.png):
// a rounded tile in the section's colour with its white glyph, so a picture reads on the
// coloured home cards as well as on the pale management rows. Built and run by
// scripts/draw-menu-pictures; the pictures are committed.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cstdio>

namespace {

struct Picture {
    const char* file;   // under assets/images/
    const char* glyph;  // under assets/images/icons/
    QRgb light;
    QRgb dark;
};

constexpr Picture kPictures[] = {
    {"mijozlar.png", "people.svg", 0xFF4F8BFF, 0xFF2754C9},
    {"savdolar.png", "point_of_sale.svg", 0xFF2ED3A2, 0xFF129972},
    {"taminotchilar.png", "store.svg", 0xFF7D8AFF, 0xFF3E49D1},
    {"haridlar.png", "material/shopping_cart_outlined.svg", 0xFFA285FF, 0xFF5E3CCB},
    {"maxsulotlar.png", "material/inventory_2_outlined.svg", 0xFFFFB061, 0xFFD56A00},
    {"xarajat.png", "material/payments_outlined.svg", 0xFFFF8AB3, 0xFFE04477},
    {"xisobot.png", "material/bar_chart_outlined.svg", 0xFF5AA9FF, 0xFF1F6FD1},
    {"report.png", "material/assessment_outlined.svg", 0xFF5AA9FF, 0xFF1F6FD1},
    {"analiz.png", "material/analytics_outlined.svg", 0xFF43C6DB, 0xFF13879A},
    {"biznes_ostirish.png", "material/insights_outlined.svg", 0xFF36C98E, 0xFF15885A},
    {"distrebuter.png", "material/local_shipping_outlined.svg", 0xFFFFA15C, 0xFFCC5A14},
    {"ishlab.png", "material/precision_manufacturing_outlined.svg", 0xFF8F9CB3, 0xFF4E5B73},
    {"org.png", "material/account_tree_outlined.svg", 0xFF6FB4FF, 0xFF2F6FC0},
    {"hrmanager.png", "material/groups_2_outlined.svg", 0xFFFFB74D, 0xFFE08600},
    {"direktor.png", "material/workspace_premium_outlined.svg", 0xFF66C27A, 0xFF2E8B45},
    {"aisupport.png", "material/support_agent_rounded.svg", 0xFF5FA8FF, 0xFF2A67D6},
    {"aiyordam.png", "material/smart_toy_outlined.svg", 0xFF9C7BFF, 0xFF5B3FD6},
    {"photo_5.png", "material/forum_outlined.svg", 0xFFFFA15C, 0xFFD9661A},
    {"sozlama.png", "material/category_outlined.svg", 0xFFFF8AB3, 0xFFCF3F72},
    {"settings.png", "material/tune_outlined.svg", 0xFF8A98B0, 0xFF4A566B},
    {"social.png", "material/share_outlined.svg", 0xFF5F8BFF, 0xFF3148C7},
    {"faq.png", "material/quiz_outlined.svg", 0xFF4CC3B5, 0xFF168A7D},
    {"default.png", "apps.svg", 0xFF8A98B0, 0xFF4A566B},
};

constexpr int kSize = 128;
constexpr qreal kRadius = 30;
constexpr int kGlyph = 76;

// The glyph's outline filled white: the icon files are drawn in black.
QImage whiteGlyph(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    svg.replace("fill=\"#000\"", "fill=\"#fff\"").replace("fill=\"#000000\"", "fill=\"#fff\"");
    if (!svg.contains("fill=\"#fff\""))
        svg.replace("<svg ", "<svg fill=\"#fff\" ");
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QImage glyph(kGlyph, kGlyph, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    renderer.render(&painter, QRectF(0, 0, kGlyph, kGlyph));
    return glyph;
}

bool draw(const Picture& picture, const QString& root) {
    const QImage glyph = whiteGlyph(root + QStringLiteral("/assets/images/icons/") + QLatin1String(picture.glyph));
    if (glyph.isNull()) {
        std::fprintf(stderr, "draw-menu-pictures: cannot draw %s\n", picture.glyph);
        return false;
    }
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, kSize, kSize);
    fill.setColorAt(0, QColor::fromRgba(picture.light));
    fill.setColorAt(1, QColor::fromRgba(picture.dark));
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, kSize - 4, kSize - 4), kRadius, kRadius);
    painter.fillPath(tile, fill);
    // A lighter rim keeps the tile apart from a card of the same colour.
    painter.setPen(QPen(QColor(255, 255, 255, 90), 3));
    painter.drawPath(tile);
    const int inset = (kSize - kGlyph) / 2;
    painter.drawImage(inset, inset, glyph);
    painter.end();
    const QString target = root + QStringLiteral("/assets/images/") + QLatin1String(picture.file);
    if (!image.save(target, "PNG")) {
        std::fprintf(stderr, "draw-menu-pictures: cannot write %s\n", qPrintable(target));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-menu-pictures ROOT\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool drawn = true;
    for (const Picture& picture : kPictures)
        drawn = draw(picture, root) && drawn;
    return drawn ? 0 : 1;
}
