#pragma once

// The second tab of the home screen: how fully the business uses the system and what to do
// next. Its fixes and the create-plan button leave it for the pages where the data is entered.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::usage_health {

struct BusinessUsageHealthDto;
class UsageHealthRepository;

// One area of use as the page lists it; `route` is where its fix goes, empty when done.
struct UsageItem {
    QString key;  // "usage." + key + ".title", ".desc.true", ".desc.false"
    bool done = false;
    QString icon;
    QString route;

    QString titleKey() const;
    QString descriptionKey() const;
};

// The twelve items in the page's order, not yet sorted.
QList<UsageItem> usageItems(const BusinessUsageHealthDto& health);

struct UsageHealthPageHooks {
    // The router's `go`: the location replaces the current one.
    std::function<void(const QString& location)> go;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

class BusinessUsageHealthPage : public QWidget {
    Q_OBJECT

public:
    enum class Stage { waiting, failed, shown };

    BusinessUsageHealthPage(ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                            UsageHealthPageHooks hooks, QWidget* parent = nullptr);
    ~BusinessUsageHealthPage() override;

    Stage stage() const { return m_stage; }
    // The figures shown, once a fetch succeeded.
    const BusinessUsageHealthDto* health() const { return m_health.get(); }
    // Fetches again; an answer of an earlier fetch still out is then dropped.
    void reload();

Q_SIGNALS:
    void stageChanged();

private:
    QCoro::Task<void> load();
    void showFailure(std::exception_ptr error);
    void showHealth();
    QString failureMessage() const;
    void go(const QString& location) const;

    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    UsageHealthPageHooks m_hooks;
    std::unique_ptr<UsageHealthRepository> m_repo;
    std::unique_ptr<BusinessUsageHealthDto> m_health;
    std::exception_ptr m_failure;
    Stage m_stage = Stage::waiting;
    LatestLoad m_loads;
    QStackedWidget* m_body;
    QWidget* m_spinner;
    QWidget* m_shown = nullptr;
};

}  // namespace kavsar::usage_health
