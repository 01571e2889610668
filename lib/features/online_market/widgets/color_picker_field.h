#pragma once

// One colour of the shop's look as HEX text: a swatch, a read-only field and a picker dialog
// (a free picker with alpha and twenty preset swatches).

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QWidget>

#include <QCoroTask>

#include <optional>

namespace kavsar::online_market {

class MarketField;

class ColorPickerField : public QWidget {
    Q_OBJECT

public:
    ColorPickerField(const Tr& tr, const QString& label, QWidget* parent = nullptr);

    // "#RGB", "RRGGBB", "#AARRGGBB" ... in either case and with blanks around; anything else
    // is opaque #111827.
    static QColor _parseHex(const QString& text);
    // "#" and the ARGB value as eight upper-case digits, alpha first.
    static QString _toHex8(const QColor& color);
    // The twenty preset swatches, in the picker's order.
    static QList<QColor> presetColors();

    QString text() const;
    // Sets the text the owner loaded; the swatch takes it only the first time.
    void setText(const QString& text);
    QColor current() const { return m_current; }
    MarketField* field() const { return m_field; }
    QToolButton* paletteButton() const { return m_palette; }

    // Shows the picker and, on "Tanlash", writes the chosen colour.
    QCoro::Task<void> _openPicker();
    // What "Tanlash" does with the picker's colour.
    void choose(const QColor& color);

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    const Tr& m_tr;
    QString m_label;
    MarketField* m_field;
    QWidget* m_swatch;
    QToolButton* m_palette;
    QColor m_current;
    bool m_shown = false;
};

}  // namespace kavsar::online_market
