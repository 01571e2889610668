#pragma once

// The drag and the zones it drops into that the dashboard editors' headers name only by
// pointer, declared once.

namespace kavsar {
class CardDrag;
}  // namespace kavsar

namespace kavsar::role_dashboards {
class ZoneFrame;
}  // namespace kavsar::role_dashboards
