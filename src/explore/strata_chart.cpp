// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore/strata_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHorizontalBarSeries>
#include <QScatterSeries>
#include <algorithm>
#include <numeric>

#include "explore/grid_chart.h"
#include "explore/spanish.h"
#include "platform/user_text.h"

namespace vek::explore {

namespace {

const QColor kBars(0x4e, 0x79, 0xa7);
const QColor kPoints(0xe1, 0x57, 0x59);
constexpr qreal kPointSize = 9;
// The E axis never tops out below this, so a chart whose errors are all zero still gets an axis
// with a range.
constexpr double kLeastError = 0.0001;  // a quantity's resolution
// Names longer than about this many characters are elided.
constexpr qreal kNameCharacters = 24;

QString Text(Quantity value, char separator) {
    return QString::fromStdString(QuantityToText(value, separator));
}

// Each name as the axis shows it, escaped: elided where long, and told apart where two elide
// alike, since the axis keeps only one of two equal categories.
QStringList Labels(const QStringList& names, const QFont& font) {
    // The width allowed for a label is 24 of the label font's average characters.
    const QFontMetricsF metrics(font);
    const qreal width = metrics.averageCharWidth() * kNameCharacters;
    QStringList labels;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto shown = [&](const QString& label) { return platform::AsHtml(label); };
        // A name is first elided at its end. If that collides with an earlier label, it is elided
        // in the middle so differing endings show. If it still collides, its 1-based position in
        // `names` goes in front. For example, "Región Norte interior A" and "… B" can both elide
        // to "Región Norte inter…", and middle elision keeps the A and the B.
        QString label = metrics.elidedText(names[i], Qt::ElideRight, width);
        if (labels.contains(shown(label)))
            label = metrics.elidedText(names[i], Qt::ElideMiddle, width);
        if (labels.contains(shown(label))) label = QStringLiteral("%1. %2").arg(i + 1).arg(label);
        labels << shown(label);
    }
    return labels;
}

}  // namespace

// Returns every index when there are at most kMostBars strata. Otherwise it keeps the kMostBars
// indices of largest n and puts them back in table order. For example, 40 strata give the 30
// largest.
std::vector<std::size_t> DrawnStrata(const planning::StratifiedDesign& design) {
    std::vector<std::size_t> strata(design.strata.size());
    std::iota(strata.begin(), strata.end(), std::size_t{0});
    if (strata.size() <= kMostBars) return strata;
    const auto larger = [&design](std::size_t a, std::size_t b) {
        const std::int64_t na = design.results[a].n;
        const std::int64_t nb = design.results[b].n;
        // Equal n goes to the lower index, so the same design always draws the same strata.
        return na != nb ? na > nb : a < b;
    };
    const auto last = strata.begin() + static_cast<std::ptrdiff_t>(kMostBars);
    std::partial_sort(strata.begin(), last, strata.end(), larger);
    strata.erase(last, strata.end());
    std::sort(strata.begin(), strata.end());
    return strata;
}

QString ShowStrata(QChart& chart, const planning::StratifiedDesign& design, char separator) {
    // Everything from the previous design goes first. QChart::removeAxis hands the axis back to
    // the caller, so it is deleted here.
    chart.removeAllSeries();
    chart.setToolTip({});
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    const std::vector<std::size_t> drawn = DrawnStrata(design);
    auto* sizes = new QBarSet(QStringLiteral("Tamaño de la muestra (n)"));
    sizes->setColor(kBars);
    auto* errors = new QScatterSeries;
    errors->setName(QStringLiteral("Error de precisión (E), eje superior"));
    errors->setColor(kPoints);
    errors->setBorderColor(kPoints);
    errors->setMarkerSize(kPointSize);
    QStringList names;
    QStringList tips;
    double mostN = 0;
    double mostE = 0;
    QString summary;
    // The first stratum on top: a horizontal bar chart draws its first category at the bottom.
    const std::vector<std::size_t> bottomUp(drawn.rbegin(), drawn.rend());
    for (const std::size_t h : bottomUp) {
        const planning::StratumResult& result = design.results[h];
        const QString name = QString::fromStdString(design.strata[h].name);
        const QString told = QStringLiteral("%1: n %2, E %3")
                                 .arg(name)
                                 .arg(result.n)
                                 .arg(Text(result.error, separator));
        // A point's y is its category's position, the count of names before this one, so it sits
        // on its bar. The hover handler rounds y back to that position to find the tip.
        errors->append(static_cast<double>(result.error.value()),
                       static_cast<double>(names.size()));
        names << name;
        tips << told;
        sizes->append(static_cast<double>(result.n));
        mostN = std::max(mostN, static_cast<double>(result.n));
        mostE = std::max(mostE, static_cast<double>(result.error.value()));
        // Prepending undoes the bottom-up loop. Drawn {0, 1, 2} is visited as 2, 1, 0, and the
        // summary reads "; 0…; 1…; 2…".
        summary = QStringLiteral("; ") + told + summary;
    }
    auto* bars = new QHorizontalBarSeries;
    bars->append(sizes);
    chart.addSeries(bars);
    chart.addSeries(errors);
    // The chart's own tooltip while the pointer is on a bar or a point: the view shows it.
    const auto tip = [tips, owner = &chart](int at, bool shown) {
        const bool some = shown && at >= 0 && at < tips.size();
        owner->setToolTip(some ? platform::AsToolTip(tips[at]) : QString());
    };
    QObject::connect(bars, &QAbstractBarSeries::hovered, bars,
                     [tip](bool status, int index, QBarSet*) { tip(index, status); });
    QObject::connect(errors, &QScatterSeries::hovered, errors,
                     [tip](const QPointF& point, bool state) { tip(qRound(point.y()), state); });

    // The legend names the bars and the points; the axes need no titles of their own.
    auto* strata = new QBarCategoryAxis;
    strata->append(Labels(names, strata->labelsFont()));
    auto* n = new QCategoryAxis;
    n->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // With every n zero the bottom axis would have no span; 1 is its least top.
    ShowRoundTicks(*n, 0, std::max(mostN, 1.0), separator, {});
    auto* e = new QCategoryAxis;
    e->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    ShowRoundTicks(*e, 0, std::max(mostE, kLeastError), separator, {});
    e->setLinePenColor(kPoints);
    e->setLabelsColor(kPoints);
    e->setGridLineVisible(false);
    for (const auto& [axis, side] :
         {std::pair<QAbstractAxis*, Qt::Alignment>{strata, Qt::AlignLeft},
          {n, Qt::AlignBottom},
          {e, Qt::AlignTop}}) {
        // Labels has already shortened the names; Qt's own truncation is turned off so it cannot
        // shorten them again.
        axis->setTruncateLabels(false);
        chart.addAxis(axis, side);
    }
    bars->attachAxis(strata);
    bars->attachAxis(n);
    errors->attachAxis(strata);
    errors->attachAxis(e);

    // The summary counts every stratum in the design and says so when only the largest are drawn.
    QString told = QStringLiteral("n y E de %1 estratos").arg(design.strata.size());
    if (drawn.size() < design.strata.size())
        told += QStringLiteral(" (los %1 de mayor n)").arg(drawn.size());
    return told + summary + QLatin1Char('.');
}

// Worked example: with a line spacing of 16 and 30 drawn bars, the height is 30 × (16 + 6) + 7 ×
// 16 = 772. Strata beyond kMostBars add nothing, since they are not drawn.
int LeastStrataChartHeight(const planning::StratifiedDesign& design, const QFontMetrics& metrics) {
    // A bar a line of text and a little room; the axes, the legend and the margins some lines.
    constexpr int kBarPadding = 6;
    constexpr int kOtherLines = 7;
    const auto bars = static_cast<int>(std::min(design.strata.size(), kMostBars));
    return bars * (metrics.lineSpacing() + kBarPadding) + kOtherLines * metrics.lineSpacing();
}

QString DrawnStrataNote(const planning::StratifiedDesign& design) {
    // The note is empty when every stratum is drawn.
    if (design.strata.size() <= kMostBars) return {};
    return QStringLiteral("Se dibujan los %1 estratos de mayor n de los %2.")
        .arg(kMostBars)
        .arg(design.strata.size());
}

QString StrataChartTitle(const planning::StratifiedDesign& design, const ScreenSession& screen) {
    QString title = QStringLiteral("n y E por estrato; afijación: %1; %2")
                        .arg(MethodTitle(design.method), DistanceAndConfidence(screen));
    // The title says when only the largest strata are drawn, matching DrawnStrataNote.
    if (design.strata.size() > kMostBars)
        title += QStringLiteral("; los %1 estratos de mayor n").arg(kMostBars);
    return title;
}

}  // namespace vek::explore
