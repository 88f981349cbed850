// SPDX-License-Identifier: Apache-2.0
#include "ui/reading_order.h"

#include <algorithm>
#include <optional>

namespace vantor::ui {

namespace {

// Tops nearer than this share a row, in dialog units: half a line of the
// templates' 8-unit-high text.
constexpr int RowTolerance = 4;

bool Inside(const DluRect& frame, const DluRect& r)
{
    return r.x >= frame.x && r.x < frame.x + frame.cx && r.y >= frame.y && r.y < frame.y + frame.cy;
}

// Sorts the indices into rows, top to bottom, and each row left to right.
void SortByRows(std::vector<std::size_t>& indices, std::span<const ControlTemplate> controls)
{
    std::stable_sort(indices.begin(), indices.end(),
                     [&](std::size_t a, std::size_t b) { return controls[a].rect.y < controls[b].rect.y; });
    auto rowStart = indices.begin();
    while (rowStart != indices.end()) {
        const int top = controls[*rowStart].rect.y;
        auto rowEnd = std::find_if(rowStart, indices.end(),
                                   [&](std::size_t i) { return controls[i].rect.y - top > RowTolerance; });
        std::stable_sort(rowStart, rowEnd,
                         [&](std::size_t a, std::size_t b) { return controls[a].rect.x < controls[b].rect.x; });
        rowStart = rowEnd;
    }
}

}  // namespace

std::vector<std::optional<std::size_t>> FramesOf(std::span<const ControlTemplate> controls)
{
    std::vector<std::optional<std::size_t>> frameOf(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind == ControlKind::GroupBox) continue;
        for (std::size_t f = 0; f < controls.size(); ++f) {
            if (controls[f].kind != ControlKind::GroupBox || !Inside(controls[f].rect, controls[i].rect)) continue;
            if (!frameOf[i] || Inside(controls[*frameOf[i]].rect, controls[f].rect)) frameOf[i] = f;
        }
    }
    return frameOf;
}

std::vector<std::size_t> ReadingOrder(std::span<const ControlTemplate> controls)
{
    const auto frameOf = FramesOf(controls);
    // The dialog read as frames and loose controls; each frame then as its controls.
    std::vector<std::size_t> top;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!frameOf[i]) top.push_back(i);
    }
    SortByRows(top, controls);
    std::vector<std::size_t> order;
    for (const std::size_t i : top) {
        order.push_back(i);
        if (controls[i].kind != ControlKind::GroupBox) continue;
        std::vector<std::size_t> held;
        for (std::size_t c = 0; c < controls.size(); ++c) {
            if (frameOf[c] == i) held.push_back(c);
        }
        SortByRows(held, controls);
        order.insert(order.end(), held.begin(), held.end());
    }
    return order;
}

}  // namespace vantor::ui
