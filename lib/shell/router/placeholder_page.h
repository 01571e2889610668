#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <functional>

namespace kavsar {

// Stands for a page whose feature has not registered it yet: the route's title, centred.
// A page shown without a frame gets `signOut` as a "Chiqish" button, so nobody who lands
// on it is left without a way out.
class PlaceholderPage : public QWidget {
    Q_OBJECT

public:
    PlaceholderPage(const QString& pageName, const QString& title, QWidget* parent = nullptr);
    // `translate`: the text of a translation key in the interface language.
    PlaceholderPage(const QString& pageName, const QString& title,
                    std::function<QString(const QString& key)> translate, std::function<void()> signOut,
                    QWidget* parent = nullptr);

    const QString& pageName() const { return m_pageName; }

    // A button under the title that leads back home, for a page reached from a card or a
    // link: without it the page would be a dead end.
    void addHomeButton(const QString& text, std::function<void()> goHome);
    // The title and the home button's text in another language.
    void retitle(const QString& title, const QString& homeText);

private:
    QString m_pageName;
    QLabel* m_title;
    QPushButton* m_home = nullptr;
};

}  // namespace kavsar
