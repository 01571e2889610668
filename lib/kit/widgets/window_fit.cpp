#include "kit/widgets/window_fit.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kavsar {

namespace {

constexpr int kNarrowWindow = 600;
constexpr int kSmallest = 200;

}  // namespace

QSize fittedSize(QSize area, const WindowFit& fit) {
    const WindowFit::Edges& edges = area.width() < kNarrowWindow ? fit.narrow : fit.wide;
    const int width = std::min(fit.maxWidth, area.width() - 2 * edges.side);
    const int height =
        std::min(static_cast<int>(area.height() * edges.heightShare), area.height() - 2 * edges.vertical);
    return {std::max(width, kSmallest), std::max(height, kSmallest)};
}

QSize fittedSize(const QWidget& dialog, const WindowFit& fit) {
    const QWidget* window = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (window)
        return fittedSize(window->size(), fit);
    if (const QScreen* screen = dialog.screen())
        return fittedSize(screen->availableSize(), fit);
    return fittedSize(QSize(1280, 720), fit);
}

}  // namespace kavsar
