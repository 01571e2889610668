#include "kit/widgets/translated_label.h"

#include "kit/widgets/translated_text.h"

#include <QLabel>
#include <QString>

namespace kavsar {

QLabel* translatedLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName, LabelWrap wrap) {
    QLabel* label = plainLabel(QString(), parent, objectName, wrap);
    bindText(*label, tr, key);
    return label;
}

}  // namespace kavsar
