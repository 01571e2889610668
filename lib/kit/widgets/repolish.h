#pragma once

class QWidget;

namespace kavsar {

// Has the application sheet draw `widget` again, after a property its rules are keyed by
// changed: Qt matches a widget's rules only when it is polished.
void repolish(QWidget& widget);

}  // namespace kavsar
