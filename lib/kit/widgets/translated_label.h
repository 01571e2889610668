#pragma once

#include "kit/style/plain_label.h"
#include "kit/widgets/widget_fwd.h"

class QString;

namespace kavsar {

class Tr;

// A plain-text label showing translation key `key` in the interface language, its text re-set
// when the language changes.
QLabel* translatedLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName,
                        LabelWrap wrap = LabelWrap::None);

}  // namespace kavsar
