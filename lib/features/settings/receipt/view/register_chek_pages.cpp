#include "features/settings/receipt/view/register_chek_pages.h"

#include "features/settings/receipt/view/chek_sozlash_page.h"
#include "kit/widgets/translated_text.h"
#include "shell/language/language_selector.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::settings {

namespace {

class SettingsIntegrationsPage : public QWidget {
public:
    SettingsIntegrationsPage(App& app, ApiClient& client) : m_app(app), m_client(client), m_stack(new QStackedWidget(this)) {
        setObjectName(QStringLiteral("SettingsIntegrationsPage"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_stack);
        build();
    }

private:
    QCoro::Task<void> build() {
        QPointer<SettingsIntegrationsPage> self(this);
        auto reading = m_client.userStorage().fetchBranches();
        const QList<BranchModel> branches = co_await std::move(reading);
        if (!self)
            co_return;
        auto* section = new QWidget(m_stack);
        auto* layout = new QVBoxLayout(section);
        addLanguagePanel(*layout, section);
        auto* card = new ChekSozlamalariButton(branches, m_app.tr().text(QStringLiteral("check_settings")),
                                               m_app.tr().text(QStringLiteral("edit_check_printer_settings")), section);
        layout->addWidget(card);
        layout->addStretch();
        m_stack->addWidget(section);
        connect(card, &ChekSozlamalariButton::openRequested, this, [this, branches](const QString& branchId) {
            if (m_stack->count() > 1)
                return;
            auto* page = new ChekSozlashPage(ChekServices{m_client, m_app.persistentStorage(), m_app.channels(), m_app.tr()},
                                             branchId, branches, m_stack);
            connect(page, &ChekSozlashPage::closeRequested, this, [this, page] {
                m_stack->removeWidget(page);
                page->deleteLater();
            });
            m_stack->addWidget(page);
            m_stack->setCurrentWidget(page);
        });
    }

    // The interface language, as the general settings show it first.
    void addLanguagePanel(QVBoxLayout& layout, QWidget* section) {
        auto* title = new QLabel(section);
        title->setObjectName(QStringLiteral("settingsLanguageTitle"));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        bindText(*title, m_app.tr(), QStringLiteral("general_settings.language_title"));
        layout.addWidget(title);
        auto* subtitle = new QLabel(section);
        subtitle->setObjectName(QStringLiteral("settingsLanguageSubtitle"));
        bindText(*subtitle, m_app.tr(), QStringLiteral("general_settings.language_subtitle"));
        layout.addWidget(subtitle);
        auto* selector = new LanguageSelector(m_app.tr(), section);
        selector->setMaximumWidth(420);
        layout.addWidget(selector);
    }

    App& m_app;
    ApiClient& m_client;
    QStackedWidget* m_stack;
};

}  // namespace

void registerChekPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("SettingsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<SettingsIntegrationsPage>(app, request.client);
    });
}

}  // namespace kavsar::settings
