#include "features/sales_scripts/widgets/sales_script_labels.h"

#include "kit/style/plain_label.h"

#include <QLabel>

namespace kavsar::sales_scripts {

QLabel* scriptLabel(const QString& text, const QString& objectName, QWidget* parent) {
    return plainLabel(text, parent, objectName, LabelWrap::Words);
}

QLabel* scriptChip(const QString& text, const char* tone, const QString& objectName, QWidget* parent) {
    QLabel* chip = scriptLabel(text, objectName, parent);
    chip->setWordWrap(false);
    chip->setProperty("salesScriptChip", QString::fromLatin1(tone));
    return chip;
}

}  // namespace kavsar::sales_scripts
