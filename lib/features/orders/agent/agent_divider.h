#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar::orders {

// A divider of the agent home's sections: its caption, and behind the info picture beside it
// the help in two lines (`helpMore` in colour). The texts are translation keys.
QWidget* agentDivider(const Tr& tr, const QString& caption, const QString& help, const QString& helpMore,
                      QWidget* parent);

}  // namespace kavsar::orders
