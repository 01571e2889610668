#pragma once

// Stand-ins for the check-in's camera, location and dialogs, scripted by the tests.

#include "features/seller_dashboard/service/check_in_procedure.h"
#include "kit/map/position_provider.h"

#include <QStringList>

#include <stdexcept>

namespace kavsar::testing {

class FakeQrScanner : public seller_dashboard::AttendanceQrScanner {
public:
    QString text;
    int scans = 0;
    QCoro::Task<QString> scan(QWidget*) override {
        ++scans;
        co_return text;
    }
};

class FakeLocation : public PositionProvider {
public:
    Permission first = Permission::granted;
    Permission afterAsking = Permission::granted;
    GeoPoint position{41.3, 69.2};
    bool fail = false;
    int requests = 0;

    QCoro::Task<bool> isServiceEnabled() override { co_return true; }
    QCoro::Task<Permission> checkPermission() override { co_return first; }
    QCoro::Task<Permission> requestPermission() override {
        ++requests;
        co_return afterAsking;
    }
    QCoro::Task<std::optional<GeoPoint>> currentPosition() override {
        if (fail)
            co_return std::nullopt;
        co_return position;
    }
};

class FakePrompts : public seller_dashboard::CheckInPrompts {
public:
    QStringList notices;
    int outOfRange = 0;
    QList<bool> successes;
    QList<seller_dashboard::AttendanceReason> asked;
    std::optional<QString> reason = QStringLiteral("Tirbandlik");

    void showNoticeBar(QWidget*, const QString& message) override { notices << message; }
    QCoro::Task<void> showOutOfRange(QWidget*) override {
        ++outOfRange;
        co_return;
    }
    QCoro::Task<std::optional<QString>> askReason(QWidget*, seller_dashboard::AttendanceReason needed,
                                                  QDateTime) override {
        asked << needed;
        co_return reason;
    }
    QCoro::Task<void> showSuccess(QWidget*, bool isCheckIn) override {
        successes << isCheckIn;
        co_return;
    }
};

struct CheckInFakes {
    std::shared_ptr<FakeQrScanner> scanner = std::make_shared<FakeQrScanner>();
    std::shared_ptr<FakeLocation> location = std::make_shared<FakeLocation>();
    std::shared_ptr<FakePrompts> prompts = std::make_shared<FakePrompts>();
    QDateTime now = QDateTime(QDate(2026, 3, 9), QTime(8, 50));

    seller_dashboard::CheckInEnvironment environment() {
        seller_dashboard::CheckInEnvironment environment;
        environment.devices.scanner = scanner;
        environment.devices.location = location;
        environment.prompts = prompts;
        environment.now = [this] { return now; };
        return environment;
    }
};

}  // namespace kavsar::testing
