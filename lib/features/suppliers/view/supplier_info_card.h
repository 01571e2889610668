#pragma once

// The head of a supplier's profile: its balances and figures as the server summed them up,
// with the edit, payment and contact actions. A wide layout above 800 units of width, a
// narrow one otherwise; the layout is drawn anew only when the width crosses that line.

#include "features/suppliers/view/supplier_services.h"

#include <QCoroTask>
#include <QFrame>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>

namespace kavsar::suppliers {

class SupplierRepaymentBloc;
class SupplierRepository;

class SupplierInfoCard : public QFrame {
    Q_OBJECT

public:
    static constexpr int kWideFrom = 801;

    // `refresh` is called with true after an edit or a payment the server took.
    SupplierInfoCard(boost::json::object statistics, SupplierServices services, SupplierRepaymentBloc& bloc,
                     SupplierRepository& repository, std::function<void(bool)> refresh, QString supplierId, bool canPay,
                     QWidget* parent = nullptr);

    bool isWide() const { return m_wide; }
    QString phoneLink() const;
    QString telegramLink() const;

    // A figure of the statistics record: a number as it is, a number in text, else 0.
    static double asNum(const boost::json::object& record, std::string_view key);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* buildNarrowLayout();
    QWidget* buildWideLayout();
    QWidget* buildActionButtons(QWidget* parent, bool wide);
    QWidget* buildContactButtons(QWidget* parent);
    QString qty(double value) const;
    QString money(double value) const;
    QString dollars(double value) const;
    void editSupplier();
    QCoro::Task<void> pay();
    QCoro::Task<void> openLink(QString link);

    boost::json::object m_statistics;
    SupplierServices m_services;
    SupplierRepaymentBloc& m_bloc;
    SupplierRepository& m_repository;
    std::function<void(bool)> m_refresh;
    QString m_supplierId;
    bool m_canPay;
    bool m_wide = false;
    QWidget* m_content = nullptr;
};

}  // namespace kavsar::suppliers
