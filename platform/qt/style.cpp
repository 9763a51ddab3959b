// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/style.h"

#include <QIcon>
#include <QStyleOptionButton>
#include <algorithm>
#include <cstddef>

namespace kiro::platform::qt {

namespace {

// A handful of colour sets is all a window has; beyond that, no sharing.
constexpr std::size_t kMaxPalettes = 8;

}  // namespace

QIcon LeanStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                              const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        return QIcon();
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

void LeanStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    if (element == PE_PanelButtonCommand) {
        // The cast gives null for an option of another type, which is then drawn with its own
        // palette below.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // The caller's option is const, so the palette is replaced in a copy.
            QStyleOptionButton same_colours = *button;
            same_colours.palette = shared(button->palette);
            QProxyStyle::drawPrimitive(element, &same_colours, painter, widget);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QPalette LeanStyle::shared(const QPalette& palette) const {
    // Equality compares the colours of all groups but not the current group, so an enabled and a
    // disabled button can match one entry.
    auto kept = std::find(palettes_.begin(), palettes_.end(), palette);
    if (kept == palettes_.end()) {
        // With eight sets kept, a ninth comes back as it is, under its own cache key.
        if (palettes_.size() == kMaxPalettes) {
            return palette;
        }
        // Inserting may move the vector's storage; the returned iterator stays good.
        kept = palettes_.insert(palettes_.end(), palette);
    }
    // The copy keeps the stored palette's cache key, and choosing its group leaves the stored one
    // alone.
    QPalette result = *kept;
    result.setCurrentColorGroup(palette.currentColorGroup());
    return result;
}

}  // namespace kiro::platform::qt
