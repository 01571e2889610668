#pragma once

#include <QWidget>

namespace kavsar {

// Stands for a page whose feature has not registered it yet: the route's title, centred.
class PlaceholderPage : public QWidget {
    Q_OBJECT

public:
    PlaceholderPage(const QString& pageName, const QString& title, QWidget* parent = nullptr);

    const QString& pageName() const { return m_pageName; }

private:
    QString m_pageName;
};

}  // namespace kavsar
