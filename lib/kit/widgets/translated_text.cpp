#include "kit/widgets/translated_text.h"

#include "core/translation/tr.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace kavsar {

void followLanguage(QObject& owner, const Tr& tr, std::function<void()> apply) {
    apply();
    QObject::connect(&tr, &Tr::languageChanged, &owner, [apply = std::move(apply)] { apply(); });
}

void bindText(QLabel& label, const Tr& tr, const QString& key) {
    followLanguage(label, tr, [&label, &tr, key] { label.setText(tr.text(key)); });
}

void bindText(QAbstractButton& button, const Tr& tr, const QString& key, const QString& prefix) {
    followLanguage(button, tr, [&button, &tr, key, prefix] { button.setText(prefix + tr.text(key)); });
}

void bindToolTip(QWidget& widget, const Tr& tr, const QString& key) {
    followLanguage(widget, tr, [&widget, &tr, key] { widget.setToolTip(tr.text(key)); });
}

void bindPlaceholder(QLineEdit& field, const Tr& tr, const QString& key) {
    followLanguage(field, tr, [&field, &tr, key] { field.setPlaceholderText(tr.text(key)); });
}

}  // namespace kavsar
