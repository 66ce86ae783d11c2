/*
 * Draws a bar chart as lines of code-page-437 bytes and works out where its bars fall, so other
 * rows can line up under them. draw_bar_chart keeps only the latest bars, picks a round scale top
 * with chart_scale_top and a spacing with chart_spacing, then builds each row from a scale label
 * and one cell per bar. chart_bar_column repeats the same spacing rule, so chart_date_row puts
 * text under the columns the bars were drawn in. The two must keep agreeing on spacing and label
 * width.
 */
#include "progress/progress_chart.h"

#include <algorithm>

namespace {
constexpr uint8_t axis_line = 0xB3;    // │
constexpr uint8_t axis_tick = 0xB4;    // ┤
constexpr uint8_t axis_corner = 0xC0;  // └
constexpr uint8_t axis_rule = 0xC4;    // ─

// The bar's height in half-cells, at least one for any value above 0.
int half_cells(int64_t value, int64_t top) {
    if (value <= 0) return 0;
    // Rounds to the nearest half-cell: with top 10 and value 3, (3 × 24 + 5) / 10 = 7 half-cells,
    // which is three full rows and a half cell on the fourth. The clamp keeps a tiny value
    // visible, so value 1 under top 1000 gives 1 rather than 0.
    const int64_t halves = (value * chart_height * 2 + top / 2) / top;
    return static_cast<int>(std::clamp<int64_t>(halves, 1, chart_height * 2));
}

// The character of a bar `halves` high in chart row `row` (0 at the bottom).
char bar_cell(int halves, int row, bool shaded) {
    // Row r covers half-cells 2r and 2r + 1, so a bar of 7 halves fills rows 0 to 2 and ends in
    // the half character in row 3.
    const int below = row * 2;
    if (halves >= below + 2) return static_cast<char>(shaded ? shaded_block : full_block);
    if (halves == below + 1) return static_cast<char>(shaded ? light_shade : lower_half);
    return ' ';
}

// The scale label of a row: the top, the middle and 0.
std::string row_label(int row, int64_t top) {
    std::string number;
    if (row == chart_height - 1) number = std::to_string(top);
    // With 12 rows this is row 5, whose top edge sits at half the chart's height.
    if (row == chart_height / 2 - 1) number = std::to_string(top / 2);
    if (row == 0) number = "0";
    // Numbers are right-aligned in the columns before the axis; a number longer than that gets no
    // padding and pushes its row to the right.
    std::string label(chart_label_width - 1 > number.size() ? chart_label_width - 1 - number.size() : 0, ' ');
    label += number;
    label += static_cast<char>(number.empty() ? axis_line : axis_tick);
    return label;
}

void trim_right(std::string& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
}
}  // namespace

int64_t chart_scale_top(int64_t largest) {
    // Up to 10 the top is 1, 2, 5 or 10. Above that, power becomes the largest power of ten whose
    // hundredfold still exceeds the value, and the first step at or over the value wins: 345 gives
    // power 10 and top 400, with 200 in the middle.
    if (largest <= 10) return largest <= 1 ? 1 : largest <= 2 ? 2 : largest <= 5 ? 5 : 10;
    // Steps fine enough that the tallest bar fills most of the chart, round
    // enough that the middle label is a round number too.
    int64_t power = 1;
    while (power * 100 <= largest) power *= 10;
    for (int64_t tenths : {10, 12, 16, 20, 24, 30, 40, 50, 60, 80, 100})
        if (largest <= tenths * power) return tenths * power;
    return 100 * power;
}

int chart_spacing(size_t count) {
    // With 70 columns, up to 23 bars stand three apart, up to 35 stand two apart, and more bars
    // touch.
    if (count * 3 <= chart_bar_columns) return 3;
    if (count * 2 <= chart_bar_columns) return 2;
    return 1;
}

std::vector<std::string> draw_bar_chart(const std::vector<ChartBar>& all_bars) {
    const size_t shown = std::min<size_t>(all_bars.size(), chart_bar_columns);
    const std::vector<ChartBar> bars(all_bars.end() - static_cast<std::ptrdiff_t>(shown), all_bars.end());
    // Starting at 1 keeps the scale top at least 1, so an empty chart or one of zeros still
    // divides by a nonzero top.
    int64_t largest = 1;
    for (const ChartBar& bar : bars) largest = std::max(largest, bar.value);
    const int64_t top = chart_scale_top(largest);
    const int spacing = chart_spacing(bars.size());

    std::vector<std::string> lines;
    for (int row = chart_height - 1; row >= 0; --row) {
        std::string line = row_label(row, top);
        for (const ChartBar& bar : bars) {
            // Each bar takes spacing columns, gaps first, which puts bar i at the column
            // chart_bar_column gives.
            line += std::string(spacing - 1, ' ');
            line += bar_cell(half_cells(bar.value, top), row, bar.shaded);
        }
        trim_right(line);
        lines.push_back(line);
    }
    std::string axis(chart_label_width - 1, ' ');
    axis += static_cast<char>(axis_corner);
    // The corner sits under the rows' axis character, and the rule spans every bar's columns.
    axis += std::string(bars.size() * spacing, static_cast<char>(axis_rule));
    lines.push_back(axis);
    std::string marks(chart_label_width, ' ');
    for (const ChartBar& bar : bars) {
        marks += std::string(spacing - 1, ' ');
        marks += bar.mark;
    }
    trim_right(marks);
    lines.push_back(marks);
    return lines;
}

int chart_bar_column(size_t index, size_t count) {
    const int spacing = chart_spacing(std::min<size_t>(count, chart_bar_columns));
    return chart_label_width + static_cast<int>(index) * spacing + spacing - 1;
}

std::string chart_date_row(const std::string& left, const std::string& right, size_t count) {
    const size_t shown = std::min<size_t>(count, chart_bar_columns);
    if (shown == 0) return {};
    // Example: three bars stand three apart, in columns 8, 11 and 14, so a 10-character right text
    // would start at column 5. When the left text already reaches past that point, a single space
    // separates the two instead.
    std::string row(static_cast<size_t>(chart_bar_column(0, shown)), ' ');
    row += left;
    if (shown < 2 || right == left) return row;
    const size_t right_end = static_cast<size_t>(chart_bar_column(shown - 1, shown)) + 1;
    const size_t right_start = right_end >= right.size() ? right_end - right.size() : 0;
    // The two dates need a space between them; otherwise the later one
    // starts after the earlier.
    row += std::string(right_start > row.size() ? right_start - row.size() : 1, ' ');
    return row + right;
}
