#pragma once

// The frame the reference lists (brands, variant types, categories) are drawn in, and what
// holds a list (the units of measure too) with its own state container.

#include "features/catalogue/reference/catalogue_context.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace kavsar::catalogue {

// A reference list's column: its header over the body each draw replaces.
class ReferenceListView : public QWidget {
protected:
    ReferenceListView(CatalogueContext context, QWidget* parent);

    // The header: `title` at the left, the add button `add` at the right.
    void addHeader(const QString& title, QPushButton* add);
    QVBoxLayout* column() const { return m_layout; }
    // Lets the body go, then ends the column with the one `build` makes.
    void redrawBody(const std::function<QWidget*()>& build);

    CatalogueContext m_context;

private:
    QVBoxLayout* m_layout;
    QWidget* m_body = nullptr;
};

// A list over the state container it owns. The list goes first when it goes: it holds the
// container by reference.
template <typename Bloc, typename View>
class ReferenceListHost : public QWidget {
public:
    template <typename... ViewArgs>
    ReferenceListHost(std::unique_ptr<Bloc> bloc, QWidget* parent, ViewArgs&&... viewArgs)
        : QWidget(parent), m_bloc(std::move(bloc)) {
        flushColumn(this)->addWidget(new View(*m_bloc, std::forward<ViewArgs>(viewArgs)..., this));
    }
    ~ReferenceListHost() override { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }

    Bloc& bloc() { return *m_bloc; }

private:
    std::unique_ptr<Bloc> m_bloc;
};

}  // namespace kavsar::catalogue
