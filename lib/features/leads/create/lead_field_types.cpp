#include "features/leads/create/lead_field_types.h"

#include <QRegularExpression>

namespace kavsar::leads {

QStringList parseOptionsText(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[,;\\r\\n]"));
    QStringList options;
    for (const QString& piece : text.split(separators)) {
        const QString option = piece.trimmed();
        if (!option.isEmpty() && !options.contains(option))
            options << option;
    }
    return options;
}

QString normalizeFieldType(const QString& type) {
    const QString upper = type.trimmed().toUpper();
    if (upper == QLatin1String("INTEGER") || upper == QLatin1String("DOUBLE") || upper == QLatin1String("NUMERIC") ||
        upper == QLatin1String("NUMBER"))
        return QStringLiteral("NUMBER");
    if (upper == QLatin1String("TEL") || upper == QLatin1String("PHONE_NUMBER") || upper == QLatin1String("PHONE"))
        return QStringLiteral("PHONE");
    if (upper == QLatin1String("DATE_TIME") || upper == QLatin1String("DATETIME") || upper == QLatin1String("DATE"))
        return QStringLiteral("DATE");
    if (upper == QLatin1String("SELECT"))
        return QStringLiteral("SELECT");
    return QStringLiteral("TEXT");
}

QString fieldTypeLabelKey(const QString& type) {
    const QString normal = normalizeFieldType(type);
    if (normal == QLatin1String("NUMBER"))
        return QStringLiteral("lead_dialogs.field_type_number");
    if (normal == QLatin1String("PHONE"))
        return QStringLiteral("lead_dialogs.field_type_phone");
    if (normal == QLatin1String("DATE"))
        return QStringLiteral("lead_dialogs.field_type_date");
    if (normal == QLatin1String("SELECT"))
        return QStringLiteral("lead_dialogs.field_type_select");
    return QStringLiteral("lead_dialogs.field_type_text");
}

const QStringList& fieldTypes() {
    static const QStringList types{QStringLiteral("TEXT"), QStringLiteral("NUMBER"), QStringLiteral("PHONE"),
                                   QStringLiteral("DATE"), QStringLiteral("SELECT")};
    return types;
}

}  // namespace kavsar::leads
