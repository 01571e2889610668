#include "features/sales_scripts/canvas/flow_layout.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kavsar::sales_scripts {

QList<SalesScriptStepDto> withFallbackPositions(const QList<SalesScriptStepDto>& steps) {
    QList<SalesScriptStepDto> placed;
    placed.reserve(steps.size());
    for (qsizetype index = 0; index < steps.size(); ++index) {
        SalesScriptStepDto copy = steps[index];
        if (copy.positionX == 0)
            copy.positionX = gridX(index);
        if (copy.positionY == 0)
            copy.positionY = gridY(index);
        placed.push_back(std::move(copy));
    }
    const FlowBounds bounds = boundsFor(placed);
    if (bounds.left > kPlaneMargin || bounds.top > kPlaneMargin) {
        const auto dx = static_cast<qint64>(std::round(std::max(0.0, bounds.left - kPlaneMargin)));
        const auto dy = static_cast<qint64>(std::round(std::max(0.0, bounds.top - kPlaneMargin)));
        for (SalesScriptStepDto& step : placed) {
            step.positionX -= dx;
            step.positionY -= dy;
        }
    }
    return placed;
}

FlowBounds boundsFor(const QList<SalesScriptStepDto>& steps) {
    if (steps.isEmpty())
        return {};
    FlowBounds bounds{double(steps.front().positionX), double(steps.front().positionY), 0, 0};
    double rightmost = bounds.left;
    double lowest = bounds.top;
    for (const SalesScriptStepDto& step : steps) {
        bounds.left = std::min(bounds.left, double(step.positionX));
        bounds.top = std::min(bounds.top, double(step.positionY));
        rightmost = std::max(rightmost, double(step.positionX));
        lowest = std::max(lowest, double(step.positionY));
    }
    bounds.right = std::max(0.0, rightmost + kCardWidth);
    bounds.bottom = std::max(0.0, lowest + kCardBoundsHeight);
    return bounds;
}

QSizeF planeSize(const FlowBounds& bounds, const QSizeF& viewport) {
    return {std::max(viewport.width(), bounds.right + kPlaneMargin),
            std::max(viewport.height(), bounds.bottom + kPlaneMargin)};
}

QString fitSignature(const QList<SalesScriptStepDto>& steps) {
    QStringList parts;
    parts.reserve(steps.size());
    for (const SalesScriptStepDto& step : steps) {
        parts.push_back(step.id.value_or(QStringLiteral("null")) + QLatin1Char(':') +
                        QString::number(step.positionX) + QLatin1Char(':') + QString::number(step.positionY));
    }
    return parts.join(QLatin1Char('|'));
}

std::optional<QTransform> fitTransform(const FlowBounds& bounds, const QSizeF& viewport) {
    const double width = viewport.width();
    const double height = viewport.height();
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const double spanX = bounds.right - bounds.left;
    const double spanY = bounds.bottom - bounds.top;
    double scale = std::min(width / (spanX + 2 * kPlaneMargin), height / (spanY + 2 * kPlaneMargin));
    scale = std::clamp(std::min(scale, 1.0), kMinZoom, 1.0);
    const double tx = (width - spanX * scale) / 2 - bounds.left * scale;
    const double ty = (height - spanY * scale) / 2 - bounds.top * scale;
    return QTransform(scale, 0, 0, scale, tx, ty);
}

namespace {

QList<FlowArrow> arrowsOf(const QList<SalesScriptStepDto>& steps, const QSet<qsizetype>* touching) {
    QHash<QString, qsizetype> byId;
    byId.reserve(steps.size());
    for (qsizetype index = 0; index < steps.size(); ++index) {
        if (steps[index].id)
            byId.insert(*steps[index].id, index);
    }
    QList<FlowArrow> arrows;
    for (qsizetype index = 0; index < steps.size(); ++index) {
        const SalesScriptStepDto& step = steps[index];
        for (const SalesScriptReplyDto& reply : step.replies) {
            if (!reply.nextStepId)
                continue;
            const auto found = byId.constFind(*reply.nextStepId);
            if (found == byId.cend())
                continue;
            if (touching && !touching->contains(index) && !touching->contains(*found))
                continue;
            const SalesScriptStepDto& target = steps[*found];
            arrows.push_back({QPointF(double(step.positionX) + kCardWidth, double(step.positionY) + kArrowAnchorY),
                              QPointF(double(target.positionX), double(target.positionY) + kArrowAnchorY), index,
                              *found});
        }
    }
    return arrows;
}

}  // namespace

QList<FlowArrow> arrowsFor(const QList<SalesScriptStepDto>& steps) {
    return arrowsOf(steps, nullptr);
}

QList<FlowArrow> arrowsTouching(const QList<SalesScriptStepDto>& steps, const QSet<qsizetype>& touching) {
    return arrowsOf(steps, &touching);
}

QPainterPath arrowPath(const FlowArrow& arrow) {
    const QPointF& start = arrow.start;
    const QPointF& end = arrow.end;
    const double reach = std::max(90.0, std::abs(end.x() - start.x()) / 2);
    QPainterPath path(start);
    path.cubicTo(QPointF(start.x() + reach, start.y()), QPointF(end.x() - reach, end.y()), end);
    // The head follows the straight line from start to end, not the curve's last bend.
    const double angle = std::atan2(end.y() - start.y(), end.x() - start.x());
    constexpr double kHead = 12;
    constexpr double kSpread = M_PI / 6;
    path.moveTo(end);
    path.lineTo(end - kHead * QPointF(std::cos(angle - kSpread), std::sin(angle - kSpread)));
    path.moveTo(end);
    path.lineTo(end - kHead * QPointF(std::cos(angle + kSpread), std::sin(angle + kSpread)));
    return path;
}

}  // namespace kavsar::sales_scripts
