#include "kit/style/data_colours.h"

namespace kavsar {

const QStringList& StatusPalette::leadStatuses() {
    static const QStringList palette{
        QStringLiteral("#0A84FF"), QStringLiteral("#12B76A"), QStringLiteral("#F79009"), QStringLiteral("#F04438"),
        QStringLiteral("#7A5AF8"), QStringLiteral("#06AED4"), QStringLiteral("#2E90FA"), QStringLiteral("#6172F3"),
        QStringLiteral("#17B26A"), QStringLiteral("#D444F1"), QStringLiteral("#344054"), QStringLiteral("#667085"),
    };
    return palette;
}

}  // namespace kavsar
