#include "host/window_geometry.h"

namespace host {

namespace {

int scaled(int value, double scale) {
    // Truncated toward zero, not rounded: 1.25 x 10 gives 12.
    return static_cast<int>(value * scale);
}

}  // namespace

WindowRequest mainWindowRequest() {
    return {QStringLiteral("kavsar"), QPoint(10, 10), QSize(1280, 720)};
}

QRect scaledWindowRect(const QPoint& origin, const QSize& size, double dpiScale) {
    return QRect(scaled(origin.x(), dpiScale), scaled(origin.y(), dpiScale), scaled(size.width(), dpiScale),
                 scaled(size.height(), dpiScale));
}

std::vector<std::string> entryArguments(const QStringList& processArguments) {
    std::vector<std::string> arguments;
    for (qsizetype i = 1; i < processArguments.size(); ++i) {
        arguments.push_back(processArguments.at(i).toStdString());
    }
    return arguments;
}

}  // namespace host
