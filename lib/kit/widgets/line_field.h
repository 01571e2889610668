#pragma once

#include "kit/widgets/widget_fwd.h"

class QString;

namespace kavsar {

class Tr;

// A one-line text field named `objectName` that shows `placeholder` while it is empty.
QLineEdit* lineField(QWidget* parent, const QString& objectName, const QString& placeholder);
// The same showing the translation of `placeholderKey`, which follows a change of language.
QLineEdit* lineField(QWidget* parent, const QString& objectName, const Tr& tr, const QString& placeholderKey);

}  // namespace kavsar
