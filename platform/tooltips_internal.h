#pragma once
// Inside the platform library: the tooltip of a control's widget (dialog_pictures.cpp), which
// set_tooltip (dialog_widgets.cpp) hands its work to.

#include <QWidget>

#include <string_view>

namespace platform::detail {

// Gives the widget a tooltip, replaces its text, or removes it (empty text). The wrapping
// width and the delay count only when the tooltip is made.
void tooltip_apply(QWidget* widget, std::string_view text, int max_width, int delay_ms);

}  // namespace platform::detail
