#pragma once

#include <QStackedWidget>
#include <QString>

namespace kavsar {
class Tr;
}

namespace kavsar::settings {

// The settings' own way of opening a page over the current one: each pushed page gets a bar
// with a back button and its title, and going back deletes it.
class SettingsStack : public QStackedWidget {
    Q_OBJECT

public:
    SettingsStack(Tr& tr, QWidget* parent = nullptr);

    // Takes `page` and shows it above the current one, titled by the translation key
    // `titleKey`.
    void push(QWidget* page, const QString& titleKey);
    // The page shown on top (the pushed page itself, not its bar).
    QWidget* topPage() const;

public Q_SLOTS:
    // Back to the page under the top one; the bottom page stays.
    void pop();

private:
    Tr& m_tr;
};

}  // namespace kavsar::settings
