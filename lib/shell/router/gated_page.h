#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <memory>

namespace kavsar {

// A route's page while its build waits for a stored value: a progress indicator, then either a
// message or the page itself.
class GatedPage : public QWidget {
    Q_OBJECT

public:
    explicit GatedPage(QWidget* parent = nullptr);

    // The shown text, for its owner to keep in the language.
    QLabel* showMessage(const QString& text);
    void showPage(std::unique_ptr<QWidget> page);
    // The page once shown, else null.
    QWidget* page() const { return m_page; }

private:
    QStackedLayout* m_layout;
    QWidget* m_page = nullptr;
};

// A whole page with one centred text ("Invalid product ID", "Business ID topilmadi", ...).
std::unique_ptr<QWidget> messagePage(const QString& text);
// That page's text, for its owner to keep in the language.
QLabel* messageOf(QWidget& page);

}  // namespace kavsar
