#include "features/social/common/social_icon_button.h"

#include "kit/style/app_style.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/translated_text.h"

#include <QColor>
#include <QToolButton>

namespace kavsar::social {

QToolButton* socialIconButton(QWidget* parent, const Tr& tr, const QString& objectName, const QString& icon,
                              const QString& toolTipKey, int size) {
    auto* button = tippedToolButton(parent, objectName, icon, QColor(0x33, 0x7A, 0xFF), size, tr, toolTipKey);
    return button;
}

}  // namespace kavsar::social
