#pragma once

// What the online-market screens share: how a failure is told after a screen's prefix, how
// typed numbers are read and amounts written, and a picked file as an upload's part.

#include "core/api_client/http/http_types.h"

#include <QFileInfo>
#include <QString>

#include <exception>
#include <optional>

namespace kavsar::online_market {

// A failure as the screens show it after their prefix: the message of the services' own
// refusals, else what a user may be told of it (the server's message, its status or a plain
// word); never a type name.
QString failureText(const std::exception& error);
QString failureText(std::exception_ptr error);

// A number typed by a person: trimmed, every plain space removed, "," read as ".", then the
// one number reader (sign, fraction, exponent); none for anything else ("nan", "inf", values
// beyond a double, the empty text).
std::optional<double> readTypedNumber(const QString& text);
// A whole number: optional sign and decimal digits only, within 64 bits.
std::optional<qint64> readWholeNumber(const QString& text);
// A value as the shortest decimal that reads back the same, with ".0" on whole values.
QString shortestDecimal(double value);
// Rounded half away from zero, digits grouped by threes with plain spaces: 2 500 000.
QString formatAmount(double value);

// The file's bytes as the multipart field "file" under its own name; none when it cannot be read.
std::optional<MultipartField> filePart(const QFileInfo& file);

}  // namespace kavsar::online_market
