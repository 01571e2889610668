#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar::leads {

// A stored status colour as the status form keeps it: "#" and six upper-case hexadecimal
// digits, or nothing for any other text (a name, three or eight digits, "rang").
std::optional<QString> normalizeHex(const QString& text);

// The status colour the manager draws with: the normalised colour, else the default blue
// 0xFF0A84FF.
QColor managerStatusColor(const QString& text);

// The twelve colours the status form offers, in order.
const QStringList& statusPalette();

}  // namespace kavsar::leads
