#include "features/leads/managers/lid_manager_dialog.h"

#include "core/translation/tr.h"
#include "features/leads/edits/lid_saving_dialog.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::leads {

namespace {

QToolButton* managerRowButton(QWidget* row, const QString& objectName, const QString& icon, const QColor& colour,
                              const QString& toolTip, std::function<void()> action) {
    auto* button = new QToolButton(row);
    button->setObjectName(objectName);
    AppStyle::setIcon(*button, icon, colour, 18);
    button->setToolTip(toolTip);
    QObject::connect(button, &QToolButton::clicked, row, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

}  // namespace

LidManagerDialog::LidManagerDialog(const char* titleKey, const char* subtitleKey, const char* emptyKey,
                                   const char* addKey, const Tr& tr, QWidget* parent)
    : AppDialog(QString(), parent), m_tr(tr), m_spinner(new QLabel(this)), m_empty(new QLabel(this)),
      m_list(new QWidget(this)), m_rows(new QVBoxLayout(m_list)), m_add(new QPushButton(this)) {
    bindLeadTitle(*this, tr, titleKey);
    setModal(true);
    if (subtitleKey) {
        QLabel* subtitle = leadLabel(tr, subtitleKey, this);
        subtitle->setProperty("lidText", "muted");
        content()->addWidget(subtitle);
    }
    m_spinner->setObjectName(QStringLiteral("lidManagerLoading"));
    bindText(*m_spinner, tr, QStringLiteral("lead_dialogs.loading"));
    m_spinner->hide();
    content()->addWidget(m_spinner);
    m_empty->setObjectName(QStringLiteral("lidManagerEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    bindText(*m_empty, tr, QStringLiteral("lead_dialogs.") + QLatin1String(emptyKey));
    content()->addWidget(m_empty);
    m_rows->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = framelessScroll(this);
    scroll->setWidget(m_list);
    scroll->setMinimumSize(520, 320);
    content()->addWidget(scroll, 1);
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("lidManagerClose"));
    close->setAutoDefault(false);
    bindText(*close, tr, QStringLiteral("lead_dialogs.close"));
    m_add->setObjectName(QStringLiteral("lidManagerAdd"));
    m_add->setAutoDefault(false);
    m_add->setProperty("role", QStringLiteral("primary"));
    bindText(*m_add, tr, QStringLiteral("lead_dialogs.") + QLatin1String(addKey));
    foot->addWidget(close);
    foot->addWidget(m_add);
    content()->addLayout(foot);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void LidManagerDialog::setLoading(bool loading) {
    m_loading = loading;
    m_spinner->setVisible(loading);
    m_list->setVisible(!loading);
    if (loading)
        m_empty->hide();
}

void LidManagerDialog::setRows(const QList<Row>& rows) {
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    m_empty->setVisible(rows.isEmpty() && !m_loading);
    for (const Row& row : rows) {
        auto* frame = new QFrame(m_list);
        frame->setObjectName(QStringLiteral("lidManagerRow"));
        auto* line = new QHBoxLayout(frame);
        QLabel* icon = iconGlyph(frame, row.icon, row.colour, 20);
        line->addWidget(icon);
        auto* texts = new QVBoxLayout;
        auto* heading = new QHBoxLayout;
        QLabel* name = plainLabel(row.name, frame, QStringLiteral("lidManagerRowName"));
        name->setProperty("lidText", "strong");
        heading->addWidget(name);
        if (row.decorate)
            row.decorate(frame, heading);
        heading->addStretch(1);
        texts->addLayout(heading);
        QLabel* sub = plainLabel(row.subline, frame, QStringLiteral("lidManagerRowLine"));
        sub->setProperty("lidText", "muted");
        texts->addWidget(sub);
        line->addLayout(texts, 1);
        for (const Row::Extra& extra : row.extras)
            line->addWidget(managerRowButton(frame, extra.objectName, extra.icon, extra.colour,
                                             leadText(m_tr, extra.toolTip.toUtf8().constData()), extra.action));
        line->addWidget(managerRowButton(frame, QStringLiteral("lidManagerEdit"), QStringLiteral("edit"),
                                         QColor(0x25, 0x63, 0xEB), leadText(m_tr, "edit"), row.edit));
        line->addWidget(managerRowButton(frame, QStringLiteral("lidManagerDelete"), QStringLiteral("delete"),
                                         QColor(0xEF, 0x44, 0x44), leadText(m_tr, "delete"), row.remove));
        m_rows->addWidget(frame);
    }
    m_rows->addStretch(1);
}

}  // namespace kavsar::leads
