#include "ui_custom/translated_text.h"

#include "services/translation/tr.h"

#include <QLabel>

namespace kavsar {

void followLanguage(QObject& owner, const Tr& tr, std::function<void()> apply) {
    apply();
    QObject::connect(&tr, &Tr::languageChanged, &owner, [apply = std::move(apply)] { apply(); });
}

void bindText(QLabel& label, const Tr& tr, const QString& key) {
    followLanguage(label, tr, [&label, &tr, key] { label.setText(tr.text(key)); });
}

}  // namespace kavsar
