#include "features/sales/instalments/nasiya_dialog_body.h"

#include "kit/style/app_colors.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::sales {

NasiyaDialogBody nasiyaDialogBody(AppDialog& dialog, const QString& icon) {
    QScrollArea* scroll = framelessScroll(&dialog);
    dialog.content()->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    auto* titleRow = new QHBoxLayout;
    auto* badge = iconGlyph(body, icon, AppColors::primary, 24);
    titleRow->addWidget(badge);
    return {body, column, titleRow};
}

}  // namespace kavsar::sales
