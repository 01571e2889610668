#include "features/price_tags/price_tag_raster.h"

#include "core/printer/escpos.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kavsar::price_tags {

namespace {

// Weights in 1/256 steps: each target pixel blends four source pixels as integers.
constexpr int kWeightOne = 256;

struct BilinearTap {
    int low;
    int high;
    int weight;  // of `high`, 0..256
};

// Where each target column (or row) samples the source, centres aligned.
std::vector<BilinearTap> bilinearTaps(int source, int target) {
    std::vector<BilinearTap> taps(target);
    const double scale = double(source) / target;
    for (int i = 0; i < target; ++i) {
        const double at = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(source - 1));
        const int low = int(at);
        taps[i] = {low, std::min(low + 1, source - 1), int(std::lround((at - low) * kWeightOne))};
    }
    return taps;
}

// a and b mixed by w/256, two channels at a time (red and blue, then green), rounded.
inline QRgb lerpPixel(QRgb a, QRgb b, uint w) {
    const uint keep = kWeightOne - w;
    const uint redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * w + 0x800080u) >> 8) & 0xFF00FFu;
    const uint green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * w + 0x008000u) >> 8) & 0x00FF00u;
    return 0xFF000000u | redBlue | green;
}

// One target row of the scaled picture.
void blendRow(const QImage& source, const BilinearTap& row, const std::vector<BilinearTap>& columns, QRgb* target) {
    const auto* upper = reinterpret_cast<const QRgb*>(source.constScanLine(row.low));
    const auto* lower = reinterpret_cast<const QRgb*>(source.constScanLine(row.high));
    const uint wy = uint(row.weight);
    for (std::size_t x = 0; x < columns.size(); ++x) {
        const BilinearTap& column = columns[x];
        const uint wx = uint(column.weight);
        target[x] = lerpPixel(lerpPixel(upper[column.low], upper[column.high], wx),
                              lerpPixel(lower[column.low], lower[column.high], wx), wy);
    }
}

// Whether a pixel prints: the inverted pixel's grey 0.299 R + 0.587 G + 0.114 B, fraction
// dropped, above 127; in thousandths, the original's grey at most 127.
inline bool printsAsDot(QRgb pixel) {
    return 299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel) <= 127000;
}

}  // namespace

int priceTagDotWidth(double paperWidthMm) {
    return kavsar::escPosPaperDots(paperWidthMm);
}

QImage scaleBilinear(const QImage& image, int width, int height) {
    if (image.isNull() || width <= 0 || height <= 0)
        return {};
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage out(width, height, QImage::Format_RGB32);
    const std::vector<BilinearTap> columns = bilinearTaps(source.width(), width);
    const std::vector<BilinearTap> rows = bilinearTaps(source.height(), height);
    for (int y = 0; y < height; ++y)
        blendRow(source, rows[y], columns, reinterpret_cast<QRgb*>(out.scanLine(y)));
    return out;
}

QByteArray buildEscPosFromImage(const QImage& image, double paperWidthMm) {
    if (image.isNull() || image.width() <= 0)
        return {};
    const int dots = priceTagDotWidth(paperWidthMm);
    const int height = int(std::lround(double(image.height()) * dots / image.width()));
    const QImage scaled = scaleBilinear(image, dots, std::max(height, 1));
    const int rows = scaled.height();
    std::vector<unsigned char> dark(std::size_t(dots) * std::size_t(rows));
    for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        unsigned char* marks = dark.data() + std::size_t(y) * dots;
        for (int x = 0; x < dots; ++x)
            marks[x] = printsAsDot(line[x]) ? 1 : 0;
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
        const qsizetype start = out.size();
        out.append(3 * qsizetype(dots), '\0');
        char* data = out.data() + start;
        for (int row = 0; row < 24; ++row) {
            const int y = band * 24 + row;
            if (y >= rows)
                break;
            const unsigned char* line = dark.data() + std::size_t(y) * dots;
            const unsigned char mask = static_cast<unsigned char>(0x80 >> (row % 8));
            for (int x = 0; x < dots; ++x) {
                if (line[x])
                    data[3 * x + row / 8] = static_cast<char>(static_cast<unsigned char>(data[3 * x + row / 8]) | mask);
            }
        }
        out.append('\n');
    }
    out.append("\x1b\x32", 2);
    out.append("\n\n\n\n\n", 5);
    out.append("\x1d\x56\x30", 3);
    return out;
}

}  // namespace kavsar::price_tags
