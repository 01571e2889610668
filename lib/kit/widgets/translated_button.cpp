#include "kit/widgets/translated_button.h"

#include "kit/style/app_style.h"
#include "kit/widgets/translated_text.h"

#include <QColor>
#include <QPushButton>

namespace kavsar {

QPushButton* translatedButton(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName,
                              const QString& role, const QString& icon) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    if (!role.isEmpty())
        button->setProperty("role", role);
    if (!icon.isEmpty())
        AppStyle::setIcon(*button, icon, role.isEmpty() ? QColor(0x1565C0) : QColor(Qt::white), 18);
    bindText(*button, tr, key);
    return button;
}

}  // namespace kavsar
