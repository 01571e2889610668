#pragma once

// The forms of the business's generated site and its collections (named record sets
// described by a JSON schema, kept by the server), with a card that creates a collection.

#include "core/page_fwd.h"
#include "features/website/service/website_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QTabWidget;

namespace kavsar::website {

class WebsiteFormsPage : public QWidget {
    Q_OBJECT

public:
    WebsiteFormsPage(ApiClient& client, const Tr& tr, QString websiteId, std::function<void()> onBack = {},
                     QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    const std::optional<QString>& errorText() const { return m_error; }
    const QList<WebsiteRecord>& forms() const { return m_forms; }
    const QList<WebsiteRecord>& collections() const { return m_collections; }

    QCoro::Task<void> _load();
    QCoro::Task<void> _create();

private:
    void redraw();
    void setError(std::optional<QString> text);

    WebsiteService m_service;
    const Tr& m_tr;
    QString m_websiteId;
    bool m_loading = true;
    bool m_creating = false;
    std::optional<QString> m_error;
    QList<WebsiteRecord> m_forms;
    QList<WebsiteRecord> m_collections;

    QStackedWidget* m_screens;
    QTabWidget* m_tabs;
    QLabel* m_errorLabel;
    QLineEdit* m_keyField;
    QLineEdit* m_nameField;
    QPlainTextEdit* m_schemaField;
    QWidget* m_createButton;
    QVBoxLayout* m_formRows;
    QVBoxLayout* m_dataCards;
    QList<QWidget*> m_drawn;
};

}  // namespace kavsar::website
