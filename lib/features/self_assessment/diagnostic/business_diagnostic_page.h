#pragma once

#include "core/page_fwd.h"
#include "features/self_assessment/common/question_chat.h"
#include "features/self_assessment/diagnostic/business_diagnostic_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace kavsar::self_assessment {

// How an expected improvement is drawn: the percentage held to 0..100, its pill text, the
// bar's share and the colour of both (by the held value before rounding).
struct ImprovementShown {
    double clamped = 0;
    QString pill;
    double share = 0;
    QColor colour;
    // The level the sheet inks the tile's pill and bar by: "good", "fair" or "poor", as the colour.
    QString level;
};
ImprovementShown improvementShown(double percent);

// The diagnostic of one area: its questions one by one in a chat, the answers sent to the
// server, and the area's result; an area with a stored result opens on it and can be run again.
class BusinessDiagnosticPage : public QWidget {
    Q_OBJECT

public:
    BusinessDiagnosticPage(const Tr& tr, ApiClient& client, QString businessId, DiagnosticSection section,
                           std::optional<BusinessDiagnosticResult> stored, QWidget* parent = nullptr);

    bool busy() const { return m_busy; }
    const std::optional<BusinessDiagnosticResult>& result() const { return m_result; }
    const QList<ChatLine>& messages() const { return m_chat->lines(); }
    const QList<DiagnosticAnswer>& answers() const { return m_answers; }
    const DiagnosticSection& section() const { return m_section; }
    QuestionChat* chat() const { return m_chat; }

    QCoro::Task<void> sendAnswer();
    // Back to the first question with an empty chat; the stored result stays on the server.
    void restart();

private:
    QCoro::Task<void> runDiagnostic();
    void openChat();
    void render();
    QWidget* resultView(const BusinessDiagnosticResult& result);

    const Tr& m_tr;
    QString m_businessId;
    DiagnosticSection m_section;
    BusinessDiagnosticService m_service;
    bool m_busy = false;
    std::optional<BusinessDiagnosticResult> m_result;
    int m_questionIndex = 0;
    QList<DiagnosticAnswer> m_answers;
    QStackedWidget* m_body;
    QuestionChat* m_chat;
    QWidget* m_resultView = nullptr;
};

}  // namespace kavsar::self_assessment
