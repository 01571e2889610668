#pragma once

#include <QWidget>

namespace kavsar::salaries {

// Whether the page stands in a stack whose bar already names it ("titledByStack" is set on
// the pushed page), so a title of its own would repeat it.
inline bool salaryPageTitledByStack(const QWidget* widget) {
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (at->property("titledByStack").toBool())
            return true;
    }
    return false;
}

}  // namespace kavsar::salaries
