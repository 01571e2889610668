#pragma once

#include "shell/sign_in/bloc/ai_assistant_access.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class QSettings;

namespace kavsar {
class Tr;
}

namespace kavsar {

// The entry of the AI-assistant-only mode ("/ai-assistant"): sign in or register in the mode,
// or go back to the ordinary sign-in. Each way stores the mode first, then replaces the
// location if the page is still shown.
class AiAssistantEntryPage : public QWidget {
    Q_OBJECT

public:
    AiAssistantEntryPage(const Tr* tr, std::shared_ptr<QSettings> preferences,
                         std::function<void(const QString& location)> go, QWidget* parent = nullptr);

private:
    QCoro::Task<void> switchModeAndGo(bool on, QString location);

    AiAssistantAccess m_access;
    std::function<void(const QString&)> m_go;
};

}  // namespace kavsar
