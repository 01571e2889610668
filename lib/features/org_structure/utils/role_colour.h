#pragma once

// A role's colour as the server keeps it: "#" and six hexadecimal digits for red, green and
// blue. Written in upper case, read in either case, always fully opaque.

#include <QColor>
#include <QString>

#include <optional>

namespace kavsar::org_structure {

// The colour of a code that is exactly "#" and six hexadecimal digits; none for anything else
// (no "#", another length, a character that is not a digit), so one bad code never stops the
// caller from drawing the rest.
std::optional<QColor> roleColourFromCode(const QString& code);

// "#" and the colour's red, green and blue as six upper-case digits; its alpha is dropped.
QString roleColourCode(const QColor& colour);

}  // namespace kavsar::org_structure
