/*
 * Draws one chart with two vertical scales over a shared row of levels. Counts of taps, moves and
 * tiles use the left axis, whose top is taken from the data; shares use the right axis, which is
 * fixed at 0 to 100 %. The three small lambdas turn a level index, a count or a share into picture
 * coordinates, and everything plotted goes through them. SVG paints later elements over earlier
 * ones, so the order of the calls is also the order of the layers.
 */
#include "DifficultyChart.h"

#include <algorithm>
#include <cmath>

#include "SvgWriter.h"

namespace levels {

std::string DifficultyChartSvg(const std::vector<LevelStats>& levels) {
    constexpr double kWidth = 1200;
    constexpr double kHeight = 680;
    constexpr double kLeft = 80;
    constexpr double kRight = 80;
    constexpr double kTop = 150;
    constexpr double kBottom = 70;
    SvgWriter svg(kWidth, kHeight);
    svg.VerticalGradient("background", "#141B3A", "#2B2F6B");
    SvgWriter::Style background;
    background.fill = "url(#background)";
    svg.Rect(0, 0, kWidth, kHeight, background);
    svg.Text(kLeft, 50, "Clearway: the curve by level", 32, "#FFFFFF", "start", true);

    // Taps and tiles on the left axis, the player model's shares (0 - 100 %) on the right.
    double top = 4;
    for (const LevelStats& s : levels) {
        top = std::max({top, static_cast<double>(s.budget), static_cast<double>(s.tiles)});
    }
    // Rounds up to a multiple of 5, so 23 becomes 25. As top starts at 4 the result is at least 5,
    // and y() can divide by it.
    top = std::ceil(top / 5.0) * 5.0;
    const double plotW = kWidth - kLeft - kRight;
    const double plotH = kHeight - kTop - kBottom;
    // At least 1, so an empty list gives an empty chart and not a division by zero.
    const size_t n = std::max<size_t>(levels.size(), 1);
    // The middle of the level's slot: with 10 levels a slot is 1040 / 10 = 104 wide, and the first
    // centre lies at 80 + 52 = 132.
    const auto x = [&](size_t i) { return kLeft + plotW * (static_cast<double>(i) + 0.5) / n; };
    // SVG's y grows downwards, hence the 1 - v / top: a count of 0 lands at 150 + 460 = 610 and
    // top itself at 150.
    const auto y = [&](double v) { return kTop + plotH * (1.0 - v / top); };
    const auto yShare = [&](double share) { return kTop + plotH * (1.0 - share); };

    const double tick = top > 30 ? 10 : 5;
    for (double v = 0; v <= top + 1e-9; v += tick) {
        svg.Line(kLeft, y(v), kLeft + plotW, y(v), "#FFFFFF33", 1);
        svg.Text(kLeft - 12, y(v) + 6, std::to_string(static_cast<int>(v)), 18, "#FFFFFF", "end");
    }
    for (int p = 0; p <= 100; p += 25) {
        svg.Text(kLeft + plotW + 12, yShare(p / 100.0) + 6, std::to_string(p) + "%", 18, "#FFC93C",
                 "start");
    }
    const size_t step = levels.size() > 50 ? 20 : levels.size() > 10 ? 5 : 1;
    for (size_t i = 0; i < levels.size(); ++i) {
        // Labels every step-th level and also the first: 200 levels get 1, 20, 40 and so on up to
        // 200.
        if ((i + 1) % step != 0 && i != 0) continue;
        svg.Text(x(i), kTop + plotH + 28, std::to_string(i + 1), 18, "#FFFFFF", "middle");
    }
    svg.Text(kLeft + plotW / 2, kHeight - 12, "level", 20, "#FFFFFF", "middle");

    // Losing first taps as bars (their share), then the lines.
    SvgWriter::Style bar;
    bar.fill = "#FF6B5A";
    bar.opacity = 0.6;
    const double barW = std::max(1.0, plotW / n * 0.6);
    for (size_t i = 0; i < levels.size(); ++i) {
        // A negative share is treated as 0 and gets no bar.
        const double share = std::max(0.0, levels[i].LosingShare());
        if (share <= 0) continue;
        // A rectangle starts at its upper edge: a share of 0.25 begins at 495 and is 115 high,
        // which ends it on the base line at 610.
        svg.Rect(x(i) - barW / 2, yShare(share), barW, yShare(0) - yShare(share), bar);
    }
    SvgWriter::Points optimum;
    SvgWriter::Points budget;
    SvgWriter::Points tiles;
    SvgWriter::Points greedy;
    SvgWriter::Points careful;
    SvgWriter::Points planner;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelStats& s = levels[i];
        // A negative optimum is no count to plot. The point is left out, and the line then joins
        // the levels on either side.
        if (s.optimum >= 0) optimum.emplace_back(x(i), y(s.optimum));
        budget.emplace_back(x(i), y(s.budget));
        tiles.emplace_back(x(i), y(s.tiles));
        if (s.greedy.games > 0) greedy.emplace_back(x(i), yShare(s.greedy.WinRate()));
        // The players the pace is set on: the planner (spikes are its dips) and the careful one.
        if (s.models[0].games > 0) careful.emplace_back(x(i), yShare(s.models[0].WinRate()));
        if (s.models[1].games > 0) planner.emplace_back(x(i), yShare(s.models[1].WinRate()));
    }
    svg.Polyline(tiles, "#A98BFF", 2);
    svg.Polyline(budget, "#4C8DFF", 2);
    svg.Polyline(optimum, "#3CCB7F", 3);
    svg.Polyline(greedy, "#FFFFFF88", 1);
    svg.Polyline(careful, "#FF9F43", 2);
    svg.Polyline(planner, "#FFC93C", 3);

    // The colours repeat those given to the bars and lines above; change both together or the
    // legend misleads.
    const struct {
        const char* name;
        const char* colour;
    } legend[] = {{"optimum (taps)", "#3CCB7F"},
                  {"budget (moves)", "#4C8DFF"},
                  {"tiles", "#A98BFF"},
                  {"planner win rate", "#FFC93C"},
                  {"careful win rate", "#FF9F43"},
                  {"greedy win rate", "#FFFFFF88"},
                  {"losing first taps", "#FF6B5A"}};
    double lx = kLeft;
    double ly = 88;
    int column = 0;
    for (const auto& item : legend) {
        svg.Line(lx, ly, lx + 26, ly, item.colour, 6);
        svg.Text(lx + 36, ly + 6, item.name, 18, "#FFFFFF");
        lx += 260;
        // Four entries fill a row, at x = 80, 340, 600 and 860; the fifth starts again at 80, 30
        // lower, still above the plot's top at 150.
        if (++column == 4) {
            column = 0;
            lx = kLeft;
            ly += 30;
        }
    }
    return svg.Finish();
}

}  // namespace levels
