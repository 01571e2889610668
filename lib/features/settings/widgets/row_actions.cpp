#include "features/settings/widgets/row_actions.h"

#include "kit/style/app_style.h"
#include "kit/widgets/icon_tool_button.h"

#include <QBoxLayout>
#include <QToolButton>

namespace kavsar::settings {

RowActions addRowActions(QWidget& row, QBoxLayout& line, const Tr& tr, const QString& stem, const QColor& editColour,
                         const QString& editToolTipKey) {
    QToolButton* edit = iconToolButton(&row, stem + QStringLiteral("Edit"),
                                       AppStyle::icon(QStringLiteral("edit"), editColour, 20), tr, editToolTipKey);
    line.addWidget(edit);
    QToolButton* remove = iconToolButton(&row, stem + QStringLiteral("Delete"),
                                         AppStyle::icon(QStringLiteral("delete"), QColor(0xD3, 0x2F, 0x2F), 20), tr,
                                         QStringLiteral("delete"));
    line.addWidget(remove);
    return {edit, remove};
}

}  // namespace kavsar::settings
