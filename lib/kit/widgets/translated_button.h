#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar {

class Tr;

// A button showing translation key `key` in the interface language, its text re-set when the
// language changes. `role` ("primary", ...) gives it that look; `icon` stands before the text,
// blue on a plain button and white on one with a role.
QPushButton* translatedButton(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName,
                              const QString& role = {}, const QString& icon = {});

}  // namespace kavsar
