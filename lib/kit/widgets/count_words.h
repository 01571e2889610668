#pragma once

// A count with its noun in the form the interface language wants after that number
// ("1 этап", "3 этапа", "5 этапов"; "1 step", "2 steps").

#include "core/page_fwd.h"

#include <QString>

namespace kavsar {

// Which of the forms "<key>.one", "<key>.few" and "<key>.many" follows `count` in `language`.
QString pluralForm(const QString& language, qint64 count);
// The text of that form with `count` put for its "%1".
QString countWords(const Tr& tr, qint64 count, const QString& key);

}  // namespace kavsar
