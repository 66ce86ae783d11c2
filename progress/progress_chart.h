#pragma once
// A bar chart in code-page-437 block characters: one bar per result, oldest
// on the left, a value scale on the left and a row of marks under the bars.

#include <cstdint>
#include <string>
#include <vector>

// Block characters of the chart.
constexpr uint8_t full_block = 0xDB;    // █ a solid bar
constexpr uint8_t lower_half = 0xDC;    // ▄ the top half-cell of a solid bar
constexpr uint8_t shaded_block = 0xB1;  // ▒ a bar drawn shaded (an invalid result)
constexpr uint8_t light_shade = 0xB0;   // ░ the top half-cell of a shaded bar

struct ChartBar {
    int64_t value = 0;
    bool shaded = false;  // told apart from the solid bars
    char mark = ' ';      // shown under the bar
};

constexpr int chart_height = 12;       // rows of bars
constexpr int chart_label_width = 6;   // "  1200" then the axis
constexpr int chart_bar_columns = 70;  // 76 columns in all

// The chart's lines, top row first, then the axis row and the row of marks:
// chart_height + 2 lines of at most 76 characters. Only the last
// chart_bar_columns bars fit; fewer bars stand further apart. The scale's
// top is the largest value rounded up.
std::vector<std::string> draw_bar_chart(const std::vector<ChartBar>& bars);

// The scale's top for a largest value: a round number not far above it.
int64_t chart_scale_top(int64_t largest);

// Columns between one bar and the next for `count` bars.
int chart_spacing(size_t count);

// The column (from 0, within a chart line) of bar `index` of `count` shown.
int chart_bar_column(size_t index, size_t count);

// A row under the chart with `left` starting under the first bar and
// `right` ending under the last one.
std::string chart_date_row(const std::string& left, const std::string& right, size_t count);
