#include "features/org_structure/preview/two_line_text.h"

#include <QStringList>

namespace kavsar::org_structure {

QString twoLineText(const QString& text, const QFontMetrics& metrics, int width) {
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    QString first;
    qsizetype used = 0;
    for (; used < words.size(); ++used) {
        const QString longer = first.isEmpty() ? words[used] : first + u' ' + words[used];
        if (!first.isEmpty() && metrics.horizontalAdvance(longer) > width)
            break;
        first = longer;
    }
    const QString line = metrics.elidedText(first, Qt::ElideRight, width);
    const QString rest = words.mid(used).join(u' ');
    if (rest.isEmpty())
        return line;
    return line + u'\n' + metrics.elidedText(rest, Qt::ElideRight, width);
}

}  // namespace kavsar::org_structure
