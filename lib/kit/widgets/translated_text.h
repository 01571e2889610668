#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <functional>

class QObject;

namespace kavsar {

class Tr;

// Keeps what a widget shows in the interface language: `apply` runs now and again after every
// language change, for as long as `owner` lives.
void followLanguage(QObject& owner, const Tr& tr, std::function<void()> apply);

// The text of translation key `key` on a label, re-set when the language changes.
void bindText(QLabel& label, const Tr& tr, const QString& key);

// The text of `key` on a button after `prefix` (a glyph such as "＋ " stays as it is).
void bindText(QAbstractButton& button, const Tr& tr, const QString& key, const QString& prefix = {});

// The tool tip of a widget from translation key `key`.
void bindToolTip(QWidget& widget, const Tr& tr, const QString& key);

// The placeholder of an empty field from translation key `key`.
void bindPlaceholder(QLineEdit& field, const Tr& tr, const QString& key);

}  // namespace kavsar
