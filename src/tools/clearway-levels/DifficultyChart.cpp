#include "DifficultyChart.h"

#include <algorithm>
#include <cmath>

#include "SvgWriter.h"

namespace levels {

std::string DifficultyChartSvg(const std::vector<LevelStats>& levels) {
    constexpr double kWidth = 1200;
    constexpr double kHeight = 640;
    constexpr double kLeft = 80;
    constexpr double kRight = 30;
    constexpr double kTop = 130;
    constexpr double kBottom = 70;
    SvgWriter svg(kWidth, kHeight);
    svg.VerticalGradient("background", "#141B3A", "#2B2F6B");
    SvgWriter::Style background;
    background.fill = "url(#background)";
    svg.Rect(0, 0, kWidth, kHeight, background);
    svg.Text(kLeft, 50, "Clearway: difficulty by level", 32, "#FFFFFF", "start", true);

    double top = 4;
    for (const LevelStats& s : levels) {
        top = std::max({top, static_cast<double>(s.budget), s.Difficulty()});
    }
    top = std::ceil(top / 5.0) * 5.0;
    const double plotW = kWidth - kLeft - kRight;
    const double plotH = kHeight - kTop - kBottom;
    const size_t n = std::max<size_t>(levels.size(), 1);
    const auto x = [&](size_t i) { return kLeft + plotW * (static_cast<double>(i) + 0.5) / n; };
    const auto y = [&](double v) { return kTop + plotH * (1.0 - v / top); };

    // Grid lines and axis labels.
    for (double v = 0; v <= top + 1e-9; v += 5) {
        svg.Line(kLeft, y(v), kLeft + plotW, y(v), "#FFFFFF33", 1);
        svg.Text(kLeft - 12, y(v) + 6, std::to_string(static_cast<int>(v)), 18, "#FFFFFF", "end");
    }
    const size_t step = levels.size() > 50 ? 20 : levels.size() > 10 ? 5 : 1;
    for (size_t i = 0; i < levels.size(); ++i) {
        if ((i + 1) % step != 0 && i != 0) continue;
        svg.Text(x(i), kTop + plotH + 28, std::to_string(i + 1), 18, "#FFFFFF", "middle");
    }
    svg.Text(kLeft + plotW / 2, kHeight - 12, "level", 20, "#FFFFFF", "middle");

    // Losing first taps as bars, then the three lines.
    SvgWriter::Style bar;
    bar.fill = "#FF6B5A";
    bar.opacity = 0.8;
    const double barW = std::max(1.0, plotW / n * 0.6);
    for (size_t i = 0; i < levels.size(); ++i) {
        const int32_t losing = std::max(0, levels[i].losingFirstTaps);
        if (losing == 0) continue;
        svg.Rect(x(i) - barW / 2, y(losing), barW, y(0) - y(losing), bar);
    }
    SvgWriter::Points optimum;
    SvgWriter::Points budget;
    SvgWriter::Points difficulty;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].optimum >= 0) optimum.emplace_back(x(i), y(levels[i].optimum));
        budget.emplace_back(x(i), y(levels[i].budget));
        difficulty.emplace_back(x(i), y(levels[i].Difficulty()));
    }
    svg.Polyline(budget, "#4C8DFF", 2);
    svg.Polyline(optimum, "#3CCB7F", 3);
    svg.Polyline(difficulty, "#FFC93C", 2);

    // Legend.
    const struct {
        const char* name;
        const char* colour;
    } legend[] = {{"optimum (taps)", "#3CCB7F"},
                  {"budget (moves)", "#4C8DFF"},
                  {"difficulty score", "#FFC93C"},
                  {"losing first taps", "#FF6B5A"}};
    double lx = kLeft;
    for (const auto& item : legend) {
        svg.Line(lx, 88, lx + 26, 88, item.colour, 6);
        svg.Text(lx + 36, 94, item.name, 18, "#FFFFFF");
        lx += 230;
    }
    return svg.Finish();
}

}  // namespace levels
