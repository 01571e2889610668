#include "features/learning/lessons/hr_lms_page.h"

#include "core/translation/tr.h"
#include "features/learning/lessons/lesson_list_tab.h"
#include "features/learning/tests/test_list_tab.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kavsar::learning {

HrLmsPage::HrLmsPage(const Tr& tr, ApiClient& client, QString businessId, VideoPlayerMaker makePlayer,
                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("hrLmsPage"));
    auto* column = flushColumn(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("hrLmsTabs"));
    m_lessons = new LessonListTab(tr, client, businessId, std::move(makePlayer), m_tabs);
    m_questions = new TestListTab(tr, client, businessId, m_tabs);
    m_tabs->addTab(m_lessons, QString());
    m_tabs->addTab(m_questions, QString());
    followLanguage(*this, tr, [this, &tr] {
        m_tabs->setTabText(0, tr.text(QStringLiteral("learning.lessons_tab")));
        m_tabs->setTabText(1, tr.text(QStringLiteral("learning.questions_tab")));
    });
    // The questions tab starts over whenever it is shown, so lessons added meanwhile are there.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            m_questions->start();
    });
    column->addWidget(m_tabs);
}

}  // namespace kavsar::learning
