#include "products/narxprint/price_tag_raster.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace kavsar::products {

namespace {

struct BilinearTap {
    int low;
    int high;
    double weight;  // of `high`
};

// Where each target column (or row) samples the source, centres aligned.
QList<BilinearTap> bilinearTaps(int source, int target) {
    QList<BilinearTap> taps(target);
    const double scale = double(source) / target;
    for (int i = 0; i < target; ++i) {
        const double at = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(source - 1));
        const int low = int(at);
        taps[i] = {low, std::min(low + 1, source - 1), at - low};
    }
    return taps;
}

int blendChannel(double a, double b, double c, double d, const BilinearTap& x, const BilinearTap& y) {
    const double top = a + (b - a) * x.weight;
    const double bottom = c + (d - c) * x.weight;
    return int(std::lround(top + (bottom - top) * y.weight));
}

}  // namespace

int priceTagDotWidth(double paperWidthMm) {
    if (paperWidthMm < 80)
        return 384;
    if (paperWidthMm == 80)
        return 576;
    return int(paperWidthMm * 7.2);
}

QImage scaleBilinear(const QImage& image, int width, int height) {
    if (image.isNull() || width <= 0 || height <= 0)
        return {};
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage out(width, height, QImage::Format_RGB32);
    const QList<BilinearTap> columns = bilinearTaps(source.width(), width);
    const QList<BilinearTap> rows = bilinearTaps(source.height(), height);
    for (int y = 0; y < height; ++y) {
        const BilinearTap& row = rows[y];
        const auto* upper = reinterpret_cast<const QRgb*>(source.constScanLine(row.low));
        const auto* lower = reinterpret_cast<const QRgb*>(source.constScanLine(row.high));
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const BilinearTap& column = columns[x];
            const QRgb a = upper[column.low], b = upper[column.high], c = lower[column.low], d = lower[column.high];
            target[x] = qRgb(blendChannel(qRed(a), qRed(b), qRed(c), qRed(d), column, row),
                             blendChannel(qGreen(a), qGreen(b), qGreen(c), qGreen(d), column, row),
                             blendChannel(qBlue(a), qBlue(b), qBlue(c), qBlue(d), column, row));
        }
    }
    return out;
}

QByteArray buildEscPosFromImage(const QImage& image, double paperWidthMm) {
    if (image.isNull() || image.width() <= 0)
        return {};
    const int dots = priceTagDotWidth(paperWidthMm);
    const int height = int(std::lround(double(image.height()) * dots / image.width()));
    const QImage scaled = scaleBilinear(image, dots, std::max(height, 1));
    const int rows = scaled.isNull() ? 0 : scaled.height();

    // Whether each pixel prints: the inverted pixel's grey, fraction dropped, above 127.
    QList<bool> dark(qsizetype(dots) * rows);
    for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        for (int x = 0; x < dots; ++x) {
            const QRgb pixel = line[x];
            const double grey = 0.299 * (255 - qRed(pixel)) + 0.587 * (255 - qGreen(pixel)) + 0.114 * (255 - qBlue(pixel));
            dark[qsizetype(y) * dots + x] = int(grey) > 127;
        }
    }

    const int bands = rows / 24 + 1;
    QByteArray out;
    out.reserve(3 + 2 + 3 + bands * (6 + 3 * dots) + 2 + 5 + 3);
    out.append("\x1b\x61\x31", 3);
    out.append("\x1c\x2e", 2);
    out.append("\x1b\x33\x00", 3);
    for (int band = 0; band < bands; ++band) {
        out.append("\x1b\x2a\x21", 3);
        out.append(char(dots % 256)).append(char(dots / 256));
        for (int x = 0; x < dots; ++x) {
            for (int group = 0; group < 3; ++group) {
                unsigned char bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int y = band * 24 + group * 8 + bit;
                    if (y < rows && dark[qsizetype(y) * dots + x])
                        bits |= static_cast<unsigned char>(0x80 >> bit);
                }
                out.append(static_cast<char>(bits));
            }
        }
        out.append('\n');
    }
    out.append("\x1b\x32", 2);
    out.append("\n\n\n\n\n", 5);
    out.append("\x1d\x56\x30", 3);
    return out;
}

}  // namespace kavsar::products
