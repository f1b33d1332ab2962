#pragma once
// The message box of the settlement chart windows: a banner of the program's name, its notice
// line and a rule, then the message and the program's web address.

#include <string>
#include <string_view>

namespace results_settlement {

// The box's text, lines joined by CR LF: the program's name, its notice line, 55 underscores, a
// blank, the message, a blank and the web address (an empty line when there is none).
std::string chart_message_text(std::string_view message, std::string_view web_address);

// The web address the boxes end with; the program sets it from its build setting at start-up
// (empty until then).
void set_chart_web_address(std::string_view address);
std::string_view chart_web_address();

// Shows the box: OK only, the exclamation icon, titled with the program's name.
void chart_message_box(std::string_view message);

}  // namespace results_settlement
