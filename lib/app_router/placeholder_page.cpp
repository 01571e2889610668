#include "app_router/placeholder_page.h"

#include <QLabel>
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

}  // namespace kavsar
