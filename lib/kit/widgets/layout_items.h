#pragma once

#include <QList>

class QGridLayout;
class QLayout;
class QWidget;

namespace kavsar {

// Empties a layout that is rebuilt, deleting its widgets at once (clearLayout lets them go
// later, for a layout rebuilt from a signal of one of its own widgets).
void deleteLayoutItems(QLayout* layout);

// Lays `items` out again in `columns` columns of `grid`, row by row, for a grid whose number of
// columns follows its width.
void placeInColumns(QGridLayout& grid, const QList<QWidget*>& items, int columns);

}  // namespace kavsar
