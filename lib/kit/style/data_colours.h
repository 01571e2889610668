#pragma once

#include <QString>
#include <QStringList>

namespace kavsar {

// Colours that are data: the server stores them as text, so each keeps the very text ("#RRGGBB",
// its case as the server's other clients write it) that goes into a request or is compared with a
// stored colour. Looks that only draw belong in AppColors and the style sheets.
struct StatusPalette {
    // The twelve colours the leads' status form offers, in order; the first is a new status's.
    static const QStringList& leadStatuses();
    // A workflow, task or production-request status that came without a colour.
    static QString status() { return QStringLiteral("#2196F3"); }
    // A recruiting status that came or was saved without a colour.
    static QString recruiting() { return QStringLiteral("#3498db"); }
};

// The online shop's theme colours until the business chooses its own.
struct ThemeDefaults {
    static QString buttonColor() { return QStringLiteral("#0A84FF"); }
    static QString appbarColor() { return QStringLiteral("#111827"); }
    static QString priceColor() { return QStringLiteral("#10B981"); }
    // What the shop's colour fields show and keep for an empty or unreadable colour (ARGB).
    static QString fieldFallback() { return QStringLiteral("#FF111827"); }
};

// A delivery car's colour.
struct CarColours {
    // A new car's, and an edited car's whose record has none.
    static QString newCar() { return QStringLiteral("#808080"); }
    // A car shown without a colour.
    static QString unknown() { return QStringLiteral("#FFFFFF"); }
};

}  // namespace kavsar
