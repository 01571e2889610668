#pragma once

// Colours of workflow statuses from their "color" text ("#2196F3", "2196F3", "802196F3").

#include <QRgb>
#include <QString>

namespace kavsar::workflow {

inline constexpr QRgb kStatusFallbackColor = 0xFF2563EB;

// The order card's and board's reading: the first "#" dropped, six characters made opaque,
// then read as hexadecimal ARGB; text that does not read gives the fallback.
QRgb workflowStatusColor(const QString& color);

// The choice grid's stricter reading: exactly six hexadecimal digits (opaque) or eight
// (alpha first) after the first "#" is dropped; anything else gives the fallback.
QRgb statusGridColor(const QString& color);

}  // namespace kavsar::workflow
