#pragma once

class QLayout;

namespace kavsar {

// Empties a layout that is rebuilt, deleting its widgets at once (clearLayout lets them go
// later, for a layout rebuilt from a signal of one of its own widgets).
void deleteLayoutItems(QLayout* layout);

}  // namespace kavsar
