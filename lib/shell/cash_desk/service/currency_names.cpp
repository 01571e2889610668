#include "shell/cash_desk/service/currency_names.h"

#include "core/translation/tr.h"

namespace kavsar {

QString currencyName(const Tr& tr, const QString& code) {
    if (code == u"SOM")
        return tr.text(QStringLiteral("cash_desk.currency_som"));
    if (code == u"DOLLAR")
        return tr.text(QStringLiteral("cash_desk.currency_dollar"));
    return code;
}

}  // namespace kavsar
