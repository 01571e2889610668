#include "features/customers/service/customer_services.h"

#include "core/translation/tr.h"

namespace kavsar::customers {

QString trWith(Tr& tr, const QString& key, const QString& value) {
    QString text = tr.text(key);
    text.replace(QStringLiteral("{value}"), value);
    return text;
}

}  // namespace kavsar::customers
