#pragma once

#include "core/page_fwd.h"
#include "features/self_assessment/diagnostic/business_diagnostic_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace kavsar::self_assessment {

class BusinessDiagnosticPage;

// The look of an area's card by its code: an icon and the two colours of its gradient.
struct SectionStyle {
    QString icon;
    QColor first;
    QColor second;
};
SectionStyle sectionStyle(const QString& code);

// The entry to the diagnostic: one card per area, done or not started, each opening the
// area's chat or its stored result; the areas and results are read again when it closes.
class DiagnosticDashboardPage : public QWidget {
    Q_OBJECT

public:
    DiagnosticDashboardPage(const Tr& tr, ApiClient& client, QString businessId, QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    const QList<DiagnosticSection>& sections() const { return m_sections; }
    const QHash<QString, BusinessDiagnosticResult>& results() const { return m_results; }
    bool isDone(const QString& code) const { return m_results.contains(code); }

    QCoro::Task<void> load();
    void openArea(int index);
    // The area page shown, or null.
    BusinessDiagnosticPage* areaPage() const { return m_area; }
    // Leaves the area page for the cards, which are then read again.
    void closeArea();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QWidget* card(const DiagnosticSection& section, int index, QWidget* parent);

    const Tr& m_tr;
    ApiClient& m_client;
    QString m_businessId;
    BusinessDiagnosticService m_service;
    bool m_loading = true;
    // Which load is the newest: an older answer arriving late is dropped.
    int m_load = 0;
    QList<DiagnosticSection> m_sections;
    QHash<QString, BusinessDiagnosticResult> m_results;
    QLabel* m_title;
    QStackedWidget* m_pages;
    QStackedWidget* m_body;
    QWidget* m_empty;
    QGridLayout* m_grid;
    QWidget* m_areaFrame = nullptr;
    QPointer<BusinessDiagnosticPage> m_area;
};

}  // namespace kavsar::self_assessment
