// SPDX-License-Identifier: GPL-3.0-or-later
// The strata window's chart: each stratum's n as a horizontal bar named by the stratum, its error
// E as a point on an axis above, every number written by QuantityToText. A name shows as typed,
// elided where it is long, whole in the bar's tooltip.
#pragma once

#include <QString>
#include <vector>

#include "planning/stratified.h"

class QChart;
class QFontMetrics;

namespace vek::explore {

// At most this many strata are drawn: those of the largest n, in the table's order.
inline constexpr std::size_t kMostBars = 30;

// The strata drawn, by their index in the table.
std::vector<std::size_t> DrawnStrata(const planning::StratifiedDesign& design);

// Replaces what `chart` shows; returns a summary for screen readers.
QString ShowStrata(QChart& chart, const planning::StratifiedDesign& design, char separator);

// The least height in pixels at which the chart names every stratum it draws, with `metrics` as
// its labels' font: a category axis leaves out names that would overlap.
int LeastStrataChartHeight(const planning::StratifiedDesign& design, const QFontMetrics& metrics);

// "Se dibujan los 30 estratos de mayor n de 120." where not every stratum is drawn; else empty.
QString DrawnStrataNote(const planning::StratifiedDesign& design);

// "n y E por estrato; afijación: Neyman; Z = 1,96 (confianza del 95 %)": the title of a chart for a
// document.
QString StrataChartTitle(const planning::StratifiedDesign& design, const ScreenSession& screen);

}  // namespace vek::explore
