#pragma once

#include <QColor>

namespace kavsar {

// The application's fixed colours (ARGB). `blue` is the primary colour of the shared controls.
struct AppColors {
    static inline const QColor red = QColor::fromRgba(0xFFFF0000);
    static inline const QColor blue = QColor::fromRgba(0xFF337AFF);
    static inline const QColor white = QColor::fromRgba(0xFFFFFFFF);
    static inline const QColor orange = QColor::fromRgba(0xFFFF7000);
    // The digits in the name are historical; the value is what screens have always shown.
    static inline const QColor CL_9473EB = QColor::fromRgba(0xFF345CD0);
    static inline const QColor CL_FF3A44 = QColor::fromRgba(0xFFFF3A44);

    // The surfaces and inks of the light theme the palette and the style sheet are built from.
    static inline const QColor primary = blue;
    static inline const QColor page = QColor::fromRgba(0xFFF2F4F8);
    static inline const QColor text = QColor::fromRgba(0xFF111827);
    static inline const QColor mutedText = QColor::fromRgba(0xFF6B7280);
    static inline const QColor border = QColor::fromRgba(0xFFE5E7EB);
    static inline const QColor danger = CL_FF3A44;
    // The ground of a plain button under the pointer.
    static inline const QColor hover = QColor::fromRgba(0xFFF5F7FB);
    // The thin light line between a field's parts.
    static inline const QColor hairline = QColor::fromRgba(0xFFDDDDDD);
    // The light indigo ground of badges, chips and metric tiles.
    static inline const QColor chip = QColor::fromRgba(0xFFEEF2FF);
};

}  // namespace kavsar
