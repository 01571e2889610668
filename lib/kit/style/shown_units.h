#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar {

class Tr;

// The units written after amounts and counts on screen, in the interface language. Texts sent
// to the server, stored, or printed on receipts and labels keep their own fixed unit.
struct ShownUnits {
    // Uzbek pages write the som with a straight apostrophe, a turned one or the turned comma
    // letter, or capitalised after a currency amount; each keeps its own.
    enum class Spelling { Straight, Turned, TurnedComma, Capital };

    // "so'm" ("so‘m", "soʻm", "So'm") in Uzbek, "сум" in Russian, "UZS" in English.
    static QString som(const Tr& tr, Spelling spelling = Spelling::Straight);
    // A count of goods: "12 ta", "12 шт.", "12 pcs".
    static QString pieces(const Tr& tr, const QString& count);
    static QString pieces(const Tr& tr, qint64 count);
    // A quantity of goods already written, where Uzbek pages say "dona": "12.50 dona", "12.50 шт.",
    // "12.50 pcs".
    static QString quantity(const Tr& tr, const QString& amount);
    // A count of people, sales or records, where a unit of goods would be wrong: "12 ta", "12", "12".
    static QString count(const Tr& tr, const QString& count);
    static QString count(const Tr& tr, qint64 count);

    // `before` (an amount already written), `separator` and the som unit on `label`, the unit
    // re-written after every language change for as long as the label lives.
    static void bindSom(QLabel& label, const Tr& tr, const QString& before, Spelling spelling = Spelling::Straight,
                        const QString& separator = QStringLiteral(" "));
};

}  // namespace kavsar
