#pragma once

// The product card: photo, name and price, the branch, variant and stock-taking selectors,
// the figures the server computes for the choice, the movement history and the variants.

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "core/records/products/product_info.h"
#include "features/catalogue/product_info/bloc/product_info_bloc.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

namespace kavsar {
class ImageSource;
class NumberFormatStore;
class ProductRepository;
}  // namespace kavsar

namespace kavsar::catalogue {

// Title and subtitle of a variant's name: "Futbolka (Qizil, XL)" gives "Futbolka" and
// "Qizil · XL"; a name without such a part, or one that begins with "(", is all title.
std::pair<QString, std::optional<QString>> splitVariantName(const QString& name);

// The end of the stock-taking period that starts at `date`: the next date of the list, or
// `now` after the last one.
QDateTime revisionPeriodEnd(const QList<QDateTime>& dates, const QDateTime& date, const QDateTime& now);

class ProductInfoPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWideFrom = 900;

    // The container is the opener's; the page sends its first load once the branches are read.
    ProductInfoPage(ProductInfoBloc& bloc, QString productId, ProductInfo productInfo, ApiClient& client,
                    ProductRepository& products, Tr& tr, const NumberFormatStore& formats, QWidget* parent = nullptr);
    ~ProductInfoPage() override;

    int section() const;
    void setSection(int index);
    // True while the sections are chosen in a rail on the left (900 wide and more); a bar at
    // the bottom otherwise.
    bool showsRail() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSections();
    QCoro::Task<void> start();
    QCoro::Task<void> readPermissions(QPointer<QWidget> panel, ProductAbout about);
    void render();
    QWidget* productSection();
    QWidget* filterRow(QWidget* parent);
    QWidget* quantityPanel(QWidget* parent);
    QWidget* typesSection();

    ProductInfoBloc& m_bloc;
    QString m_productId;
    ProductInfo m_productInfo;
    ApiClient& m_client;
    ProductRepository& m_products;
    Tr& m_tr;
    const NumberFormatStore& m_formats;
    std::unique_ptr<ImageSource> m_images;
    QList<BranchModel> m_branches;
    QString m_branchChoice = QStringLiteral("all");
    bool m_started = false;
    QTabBar* m_sections;
    QHBoxLayout* m_middle;
    QVBoxLayout* m_bottom;
    QVBoxLayout* m_bodyHolder;
    QWidget* m_body = nullptr;
    QStackedWidget* m_stack = nullptr;
};

// The card as the route and the openers build it: the container in a holder above the page,
// closed with it.
class ProductInfoScreen : public QWidget {
    Q_OBJECT

public:
    ProductInfoScreen(ProductRepository& products, QString productId, ProductInfo productInfo, ApiClient& client,
                      Tr& tr, const NumberFormatStore& formats, QWidget* parent = nullptr);
    ~ProductInfoScreen() override;

    ProductInfoBloc& bloc() { return *m_bloc; }
    ProductInfoPage& page() { return *m_page; }

private:
    std::unique_ptr<ProductInfoBloc> m_bloc;
    ProductInfoPage* m_page;
};

// The route's page: loads the product by its id, then shows the card ("Mahsulot topilmadi: "
// and the error when it cannot).
class ProductInfoLoader : public QWidget {
    Q_OBJECT

public:
    ProductInfoLoader(ProductRepository& products, QString productId, ApiClient& client, Tr& tr,
                      const NumberFormatStore& formats, QWidget* parent = nullptr);

private:
    QCoro::Task<void> load();

    ProductRepository& m_products;
    QString m_productId;
    ApiClient& m_client;
    Tr& m_tr;
    const NumberFormatStore& m_formats;
    QVBoxLayout* m_layout;
    QWidget* m_shown;
};

}  // namespace kavsar::catalogue
