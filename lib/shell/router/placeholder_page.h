#pragma once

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
    PlaceholderPage(const QString& pageName, const QString& title, std::function<void()> signOut,
                    QWidget* parent = nullptr);

    const QString& pageName() const { return m_pageName; }

private:
    QString m_pageName;
};

}  // namespace kavsar
