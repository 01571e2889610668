#include "features/sales_scripts/widgets/script_dialog_footer.h"

#include "kit/style/app_style.h"

#include <QPushButton>

namespace kavsar::sales_scripts {

QPushButton* addScriptDialogFooter(QBoxLayout& column, QDialog& dialog, const Tr& tr, const QString& cancelName,
                                   const FooterButton& primary, const QString& icon) {
    QPushButton* button =
        addCancelPrimaryRow(&column, &dialog, tr, {cancelName, QStringLiteral("Bekor qilish")}, primary);
    button->setIcon(AppStyle::icon(icon, Qt::white, 18));
    button->setIconSize(QSize(18, 18));
    return button;
}

}  // namespace kavsar::sales_scripts
