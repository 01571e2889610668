#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>
#include <QWidget>

class QPropertyAnimation;

namespace kavsar {
class Tr;
}

namespace kavsar {

// The interface language: a button with the current language's flag and label that
// unfolds into the other two. A choice switches the translation layer (which keeps it under
// "locale") and confirms it in a green notice in the new language.
class LanguageSelector : public QWidget {
    Q_OBJECT

public:
    explicit LanguageSelector(Tr& tr, QWidget* parent = nullptr);

    const QString& selectedLocale() const { return m_selectedLocale; }
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // The languages offered in the open list, in their order.
    QStringList offered() const;
    void changeLanguage(const QString& language);

    static QString labelOf(const QString& language);
    static QString flagOf(const QString& language);

private:
    void render();
    void showNoticeBar(const QString& text);

    Tr& m_tr;
    QString m_selectedLocale;
    bool m_expanded = false;
    QPushButton* m_current;
    QLabel* m_arrow;
    QWidget* m_list;
    QVBoxLayout* m_listLayout;
    QPropertyAnimation* m_unfold;
};

}  // namespace kavsar
