#pragma once

#include <QObject>

namespace kavsar {

// The application-wide dark-mode flag. The shell always uses the light theme, so the flag
// stays false; the root reads it when it builds the theme.
class DarkModeProvider : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool darkMode() const { return m_darkMode; }

private:
    bool m_darkMode = false;
};

}  // namespace kavsar
