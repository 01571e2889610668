#pragma once

#include <QColor>

namespace kavsar::role_dashboards {

// The blues the dashboard editor, its item dialog and the panel builder draw their accents and
// their chosen or lit places in.
namespace editor_colours {
inline const QColor blue = QColor::fromRgba(0xFF1E88E5);
inline const QColor lightBlue = QColor::fromRgba(0xFFE3F2FD);
}  // namespace editor_colours

}  // namespace kavsar::role_dashboards
