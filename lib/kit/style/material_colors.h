#pragma once

#include <QColor>

namespace kavsar {

// The standard colours of the material palette the cards, badges and figures of several pages
// are drawn in, declared once.
struct MaterialColors {
    static inline const QColor red = QColor::fromRgba(0xFFF44336);
    static inline const QColor red700 = QColor::fromRgba(0xFFD32F2F);
    static inline const QColor redAccent = QColor::fromRgba(0xFFFF5252);
    static inline const QColor pink = QColor::fromRgba(0xFFE91E63);
    static inline const QColor purple = QColor::fromRgba(0xFF9C27B0);
    static inline const QColor deepPurple = QColor::fromRgba(0xFF673AB7);
    static inline const QColor indigo = QColor::fromRgba(0xFF3F51B5);
    static inline const QColor blue = QColor::fromRgba(0xFF2196F3);
    static inline const QColor lightBlue = QColor::fromRgba(0xFF03A9F4);
    static inline const QColor cyan = QColor::fromRgba(0xFF00BCD4);
    static inline const QColor teal = QColor::fromRgba(0xFF009688);
    static inline const QColor green = QColor::fromRgba(0xFF4CAF50);
    static inline const QColor green700 = QColor::fromRgba(0xFF388E3C);
    static inline const QColor lightGreen = QColor::fromRgba(0xFF8BC34A);
    static inline const QColor lime = QColor::fromRgba(0xFFCDDC39);
    static inline const QColor yellow = QColor::fromRgba(0xFFFFEB3B);
    static inline const QColor amber = QColor::fromRgba(0xFFFFC107);
    static inline const QColor amber800 = QColor::fromRgba(0xFFFF8F00);
    static inline const QColor orange = QColor::fromRgba(0xFFFF9800);
    static inline const QColor deepOrange = QColor::fromRgba(0xFFFF5722);
    static inline const QColor brown = QColor::fromRgba(0xFF795548);
    static inline const QColor grey = QColor::fromRgba(0xFF9E9E9E);
    static inline const QColor grey800 = QColor::fromRgba(0xFF424242);
    static inline const QColor blueGrey = QColor::fromRgba(0xFF607D8B);
};

}  // namespace kavsar
