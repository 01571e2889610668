#pragma once

#include <QString>

#include <functional>

class QLabel;
class QObject;

namespace kavsar {

class Tr;

// Keeps what a widget shows in the interface language: `apply` runs now and again after every
// language change, for as long as `owner` lives.
void followLanguage(QObject& owner, const Tr& tr, std::function<void()> apply);

// The text of translation key `key` on a label, re-set when the language changes.
void bindText(QLabel& label, const Tr& tr, const QString& key);

}  // namespace kavsar
