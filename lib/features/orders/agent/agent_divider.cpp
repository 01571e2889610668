#include "features/orders/agent/agent_divider.h"

#include "features/purchases/editor/view/labeled_divider.h"

namespace kavsar::orders {

QWidget* agentDivider(const Tr& tr, const QString& caption, const QString& help, const QString& helpMore,
                      QWidget* parent) {
    return new purchases::LabeledDivider(tr, caption, help, helpMore, QStringLiteral(":/images/infomali.png"), parent);
}

}  // namespace kavsar::orders
