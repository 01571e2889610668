#include "shell/router/placeholder_page.h"

#include "kit/widgets/app_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar {

PlaceholderPage::PlaceholderPage(const QString& pageName, const QString& title, QWidget* parent)
    : QWidget(parent), m_pageName(pageName) {
    setObjectName(QStringLiteral("placeholderPage"));
    auto* label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("placeholderTitle"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

PlaceholderPage::PlaceholderPage(const QString& pageName, const QString& title, std::function<void()> signOut,
                                 QWidget* parent)
    : PlaceholderPage(pageName, title, parent) {
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    auto* button = new QPushButton(QStringLiteral("Chiqish"), this);
    button->setObjectName(QStringLiteral("signOutButton"));
    // Asked first, as everywhere else a user signs out.
    connect(button, &QPushButton::clicked, this,
            [this, signOut = std::move(signOut)] { AppDialog::confirmSignOut(this, signOut); });
    bar->addWidget(button);
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, bar);
}

}  // namespace kavsar
