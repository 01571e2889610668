#pragma once

#include "kit/widgets/widget_fwd.h"

class QBoxLayout;
class QColor;
class QString;

namespace kavsar {
class Tr;
}  // namespace kavsar

namespace kavsar::settings {

// The edit and the delete buttons at the end of a settings list's row, named "<stem>Edit" and
// "<stem>Delete": the edit drawn in the list's own colour with its own tool tip, the delete in
// red.
struct RowActions {
    QToolButton* edit;
    QToolButton* remove;
};
RowActions addRowActions(QWidget& row, QBoxLayout& line, const Tr& tr, const QString& stem, const QColor& editColour,
                         const QString& editToolTipKey);

}  // namespace kavsar::settings
