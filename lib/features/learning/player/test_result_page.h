#pragma once

#include "core/page_fwd.h"
#include "features/learning/service/test_service.h"

#include <QWidget>

namespace kavsar::learning {

// The AI's reading of a test: the overall score and verdict, the suitability for the role,
// skill levels, recommendations and the written analysis.
class TestResultPage : public QWidget {
    Q_OBJECT

public:
    TestResultPage(const Tr& tr, int questionCount, int score, TestAnalysis analysis, QWidget* parent = nullptr);

    // The verdict's colour and text key for an overall score.
    static QColor scoreColour(int overall);
    static QString verdictKey(int overall);

private:
    void finish();
};

}  // namespace kavsar::learning
