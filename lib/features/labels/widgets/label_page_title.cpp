#include "features/labels/widgets/label_page_title.h"

#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/translated_text.h"

#include <QLabel>

namespace kavsar::labels {

QLabel* labelPageTitle(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName) {
    QLabel* title = plainLabel(QString(), parent, objectName);
    bindText(*title, tr, key);
    setPointFont(*title, title->font().pointSize() + 4, QFont::Bold);
    return title;
}

}  // namespace kavsar::labels
