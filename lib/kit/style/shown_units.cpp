#include "kit/style/shown_units.h"

#include "core/translation/tr.h"
#include "kit/widgets/translated_text.h"

#include <QLabel>

namespace kavsar {

QString ShownUnits::som(const Tr& tr, Spelling spelling) {
    switch (spelling) {
    case Spelling::Turned:
        return tr.text(QStringLiteral("units.som_turned"));
    case Spelling::TurnedComma:
        return tr.text(QStringLiteral("units.som_turned_comma"));
    case Spelling::Capital:
        return tr.text(QStringLiteral("units.som_capital"));
    case Spelling::Straight:
        break;
    }
    return tr.text(QStringLiteral("units.som"));
}

QString ShownUnits::pieces(const Tr& tr, const QString& count) {
    return tr.text(QStringLiteral("units.pieces")).arg(count);
}

QString ShownUnits::pieces(const Tr& tr, qint64 count) {
    return pieces(tr, QString::number(count));
}

QString ShownUnits::quantity(const Tr& tr, const QString& amount) {
    return tr.text(QStringLiteral("units.quantity")).arg(amount);
}

QString ShownUnits::count(const Tr& tr, const QString& count) {
    return tr.text(QStringLiteral("units.count")).arg(count);
}

QString ShownUnits::count(const Tr& tr, qint64 count) {
    return ShownUnits::count(tr, QString::number(count));
}

void ShownUnits::bindSom(QLabel& label, const Tr& tr, const QString& before, Spelling spelling,
                         const QString& separator) {
    followLanguage(label, tr, [&label, &tr, before, spelling, separator] {
        label.setText(before + separator + som(tr, spelling));
    });
}

}  // namespace kavsar
