// SPDX-License-Identifier: Apache-2.0
#include "ui/field_labels.h"

#include <algorithm>
#include <optional>

namespace vantor::ui {

namespace {

// A closed combo box is one line of an edit; its template height includes
// the list dropped down.
constexpr int ClosedComboHeight = 12;
// How far above a field its label may end, in dialog units.
constexpr int MostGapAbove = 4;

bool IsField(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit || kind == ControlKind::ComboBox;
}

int FieldHeight(const ControlTemplate& field)
{
    return field.kind == ControlKind::ComboBox ? std::min(field.rect.cy, ClosedComboHeight) : field.rect.cy;
}

bool Overlap(int a, int aLength, int b, int bLength)
{
    return a < b + bLength && b < a + aLength;
}

std::optional<std::size_t> LabelOf(std::span<const ControlTemplate> controls, const ControlTemplate& field)
{
    const DluRect& f = field.rect;
    std::optional<std::size_t> beside;
    std::optional<std::size_t> above;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        if (c.kind != ControlKind::Label) continue;
        const DluRect& l = c.rect;
        if (Overlap(l.y, l.cy, f.y, FieldHeight(field)) && l.x + l.cx <= f.x) {
            // The nearest one to the left: a label further out names a field of its own.
            if (!beside || l.x + l.cx > controls[*beside].rect.x + controls[*beside].rect.cx) beside = i;
        } else if (Overlap(l.x, l.cx, f.x, f.cx) && l.y + l.cy <= f.y && f.y - (l.y + l.cy) <= MostGapAbove) {
            if (!above || l.y > controls[*above].rect.y) above = i;
        }
    }
    return beside ? beside : above;
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> FieldLabels(std::span<const ControlTemplate> controls)
{
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!IsField(controls[i].kind)) continue;
        if (const auto label = LabelOf(controls, controls[i])) pairs.emplace_back(*label, i);
    }
    return pairs;
}

}  // namespace vantor::ui
