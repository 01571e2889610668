#pragma once

// What the given-salaries list and the staff pages of salaries build alike: the blue band that
// names the page, and the stack under it of the busy ring, the empty line and the scrolled list.

#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar {
class Tr;
}  // namespace kavsar

namespace kavsar::salaries {

// The page's name on a blue band, in `tr`'s language.
QLabel* salaryBandTitle(QWidget* parent, const Tr& tr, const QString& objectName, const QString& key);

// The object names and the empty line's text key of a salary list's stack.
struct SalaryListNames {
    QString progress;
    QString empty;
    QString emptyKey;
    QString scroll;
};

// Fills `stack` with the busy ring (0), the empty line (1) and a scroll over `list` (2), whose
// `rows` stand at the top.
void addSalaryListStack(QStackedWidget& stack, const Tr& tr, const SalaryListNames& names, QWidget* list,
                        QVBoxLayout* rows);

}  // namespace kavsar::salaries
