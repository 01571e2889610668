#include "kit/style/pay_method_names.h"

#include "core/translation/tr.h"

#include <QHash>

namespace kavsar {

QString payMethodName(const QString& type, const Tr& tr) {
    static const QHash<QString, QString> names{
        {QStringLiteral("Naqd"), QStringLiteral("payment_method.naqd")},
        {QStringLiteral("PlastikKarta"), QStringLiteral("payment_method.plastikkarta")},
        {QStringLiteral("BankOrqali"), QStringLiteral("payment_method.bankorqali")},
        {QStringLiteral("Mijoz_balance"), QStringLiteral("payment_method.mijoz_balance")},
        {QStringLiteral("Cashback"), QStringLiteral("payment_method.cashback")},
    };
    const auto name = names.find(type);
    return name == names.end() ? type : tr.text(*name);
}

}  // namespace kavsar
