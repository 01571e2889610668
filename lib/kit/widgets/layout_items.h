#pragma once

#include <QList>

class QGridLayout;
class QLayout;
class QWidget;

namespace kavsar {

// Empties a layout that is rebuilt, deleting its widgets at once; the last `kept` items (a
// closing stretch) stay.
void deleteLayoutItems(QLayout& layout, int kept = 0);

// Empties a layout that is drawn anew from inside a signal of one of its own widgets: every
// item but the last `kept` ones is taken out, its widget let go by retireWidget, so the layout
// is empty at once and the widgets are deleted only once the event at hand is over.
void retireLayoutItems(QLayout& layout, int kept = 0);

// Lays `items` out again in `columns` columns of `grid`, row by row, for a grid whose number of
// columns follows its width.
void placeInColumns(QGridLayout& grid, const QList<QWidget*>& items, int columns);

}  // namespace kavsar
