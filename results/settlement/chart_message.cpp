/*
 * Joins the maker's head text, a message and a shared web address into one exclamation box with an
 * OK button.
 */
#include "results_settlement/chart_message.h"

#include "model/maker_notice.h"
#include "windows/message_boxes.h"

namespace results_settlement {
namespace {

constexpr int kFirstButton = 1;

std::string& web_address() {
  static std::string address;
  return address;
}

}  // namespace

std::string chart_message_text(std::string_view message, std::string_view web_address) {
  std::string text = model::maker_box_head();
  text += "\r\n";
  text += message;
  text += "\r\n \r\n";
  text += web_address;
  return text;
}

void set_chart_web_address(std::string_view address) { web_address() = std::string(address); }

// The view points into the shared string, so it must not be kept across a later
// set_chart_web_address, which replaces the text.
std::string_view chart_web_address() { return web_address(); }

void chart_message_box(std::string_view message) {
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, kFirstButton,
                       chart_message_text(message, web_address()), model::kProductName);
}

}  // namespace results_settlement
