#include "shell/router/placeholder_page.h"

#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar {

PlaceholderPage::PlaceholderPage(const QString& pageName, const QString& title, QWidget* parent)
    : QWidget(parent), m_pageName(pageName) {
    setObjectName(QStringLiteral("placeholderPage"));
    m_title = plainLabel(title, this, QStringLiteral("placeholderTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_title);
    layout->addStretch(1);
}

PlaceholderPage::PlaceholderPage(const QString& pageName, const QString& title,
                                 std::function<QString(const QString& key)> translate, std::function<void()> signOut,
                                 QWidget* parent)
    : PlaceholderPage(pageName, title, parent) {
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    auto* button = new QPushButton(translate(QStringLiteral("exit")), this);
    button->setObjectName(QStringLiteral("signOutButton"));
    // Asked first, as everywhere else a user signs out.
    connect(button, &QPushButton::clicked, this,
            [this, translate = std::move(translate), signOut = std::move(signOut)] {
                AppDialog::confirmSignOut(this, translate, signOut);
            });
    bar->addWidget(button);
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, bar);
}

void PlaceholderPage::addHomeButton(const QString& text, std::function<void()> goHome) {
    if (m_home)
        return;
    m_home = new QPushButton(text, this);
    m_home->setObjectName(QStringLiteral("placeholderHomeButton"));
    m_home->setProperty("role", QStringLiteral("primary"));
    connect(m_home, &QPushButton::clicked, this, [goHome = std::move(goHome)] { goHome(); });
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Under the title, above the lower stretch.
    layout->insertWidget(layout->count() - 1, m_home, 0, Qt::AlignHCenter);
}

void PlaceholderPage::retitle(const QString& title, const QString& homeText) {
    m_title->setText(title);
    if (m_home)
        m_home->setText(homeText);
}

}  // namespace kavsar
