#pragma once

// The frames of the market settings screens: a screen's top bar, a titled section card whose
// description and icon follow from its title, and a labelled field with its check's message
// under it.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QString>

#include <optional>

namespace kavsar {
class FieldFrame;
}  // namespace kavsar

namespace kavsar::online_market {

struct SectionLook {
    QString description;
    QString icon;
};
// The description and icon of a section's title, by the first rule that matches.
SectionLook sectionLookOf(const QString& title);

// A wrapped plain-text label that follows the language; muted: the section's grey text.
QLabel* marketLabel(const Tr& tr, const QString& key, QWidget* parent, bool muted = false);

// A screen's top bar, named `name` + "Bar": the translation of `titleKey` in bold and a fifth
// larger, named `name` + "Title", filling its row ahead of the buttons the screen adds there.
struct MarketTitleBar {
    QWidget* bar;
    QHBoxLayout* row;
    QLabel* title;
};
MarketTitleBar marketTitleBar(const Tr& tr, const QString& titleKey, const QString& name, QWidget* parent);

class MarketSection : public QFrame {
    Q_OBJECT

public:
    MarketSection(const Tr& tr, const QString& title, QWidget* parent = nullptr);

    QVBoxLayout* content() const { return m_content; }

private:
    QVBoxLayout* m_content;
};

class MarketField : public QWidget {
    Q_OBJECT

public:
    MarketField(const Tr& tr, const QString& label, const QString& hint, const QString& suffix = {},
                QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    // A field the user cannot type into; a click reports `clicked` (a picker opens).
    void setPicker(const QString& icon);
    // The check's message (a translation key) under the field, or none.
    void setError(const std::optional<QString>& message);
    QString error() const;

Q_SIGNALS:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Tr& m_tr;
    FieldFrame* m_frame;
    QLineEdit* m_edit;
    QLabel* m_error;
    QString m_errorKey;
};

}  // namespace kavsar::online_market
