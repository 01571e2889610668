#include "kit/widgets/tagged_card_column.h"

#include "kit/widgets/card_parts.h"
#include "kit/widgets/inset_layouts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kavsar {

QVBoxLayout* taggedCardColumn(QWidget& card, const Tr& tr, const QString& tagKey, const QString& tagName, int spacing) {
    QVBoxLayout* column = insetColumn(&card, QMargins(16, 0, 16, 16), spacing);
    column->addWidget(cardCornerTag(tagKey, tr, tagName, &card), 0, Qt::AlignLeft);
    return column;
}

}  // namespace kavsar
