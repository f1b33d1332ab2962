// Message boxes on Qt's own message box widget.

#include "platform/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <array>

#include "dialogs_internal.h"
#include "internal.h"

namespace platform {
namespace detail {
namespace {

struct ButtonKind {
  int answer;
  const char* text;
};
constexpr std::array<ButtonKind, 7> kButtons{{
    {box_answer::ok, "OK"},
    {box_answer::cancel, "Cancel"},
    {box_answer::abort, "&Abort"},
    {box_answer::retry, "&Retry"},
    {box_answer::ignore, "&Ignore"},
    {box_answer::yes, "&Yes"},
    {box_answer::no, "&No"},
}};

// Each button carries its answer.
constexpr const char* kAnswerProperty = "fundaraAnswer";

const char* button_text(int answer) {
  for (const ButtonKind& k : kButtons) {
    if (k.answer == answer) return k.text;
  }
  return nullptr;
}

QMessageBox::Icon qt_icon(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::stop: return QMessageBox::Critical;
    case BoxIcon::question: return QMessageBox::Question;
    case BoxIcon::exclamation: return QMessageBox::Warning;
    case BoxIcon::information: return QMessageBox::Information;
    case BoxIcon::none: break;
  }
  return QMessageBox::NoIcon;
}

// The buttons asked for, each valid answer once; OK alone when none is left.
std::vector<int> usable_buttons(const std::vector<int>& asked) {
  std::vector<int> out;
  for (int a : asked) {
    if (button_text(a) != nullptr && std::find(out.begin(), out.end(), a) == out.end())
      out.push_back(a);
  }
  if (out.empty()) out.push_back(box_answer::ok);
  return out;
}

}  // namespace

QWidget* owner_widget(Handle owner) {
  QWidget* w = resolve_any(owner);
  return w != nullptr ? w->window() : nullptr;
}

int answer_of(const QAbstractButton* button) {
  if (button == nullptr) return 0;
  bool ok = false;
  const int answer = button->property(kAnswerProperty).toInt(&ok);
  return ok ? answer : 0;
}

int closing_answer(const std::vector<int>& buttons) {
  const auto has = [&](int a) { return std::find(buttons.begin(), buttons.end(), a) != buttons.end(); };
  if (has(box_answer::cancel)) return box_answer::cancel;
  if (buttons.size() == 1) return buttons.front();
  if (has(box_answer::no)) return box_answer::no;
  if (has(box_answer::abort)) return box_answer::abort;
  return buttons.empty() ? box_answer::ok : buttons.front();
}

int message_box_over(QWidget* parent, const MessageBoxOptions& options) {
  int answer = -1;
  guarded([&] {
    const std::vector<int> buttons = usable_buttons(options.buttons);
    QMessageBox box(parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.setText(from_latin1(normalise_line_breaks(options.text)));
    box.setWindowTitle(from_latin1(options.title));
    box.setIcon(qt_icon(options.icon));
    // One role for all, so that the buttons keep the order of the set.
    QPushButton* first = nullptr;
    QPushButton* default_button = nullptr;
    for (int a : buttons) {
      auto* b = new QPushButton(QString::fromLatin1(button_text(a)));
      b->setProperty(kAnswerProperty, a);
      box.addButton(b, QMessageBox::AcceptRole);
      if (first == nullptr) first = b;
      if (a == options.default_button) default_button = b;
      // Escape and the close box give Cancel, or the only button; boxes with other choices
      // (Yes and No; Abort, Retry and Ignore) want one of their buttons.
      if (a == box_answer::cancel || buttons.size() == 1) box.setEscapeButton(b);
    }
    box.setDefaultButton(default_button != nullptr ? default_button : first);
    answer = closing_answer(buttons);
    if (!message_box_scripted(box, buttons, options.owner)) return;
    {
      NestedLoopScope nested;
      box.exec();
    }
    if (const int clicked = answer_of(box.clickedButton()); clicked != 0) answer = clicked;
  });
  return answer;
}

}  // namespace detail

using namespace detail;

std::string normalise_line_breaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

Handle top_level_frame(Handle h) {
  QWidget* w = resolve_any(h);
  if (w == nullptr) return Handle::none;
  // A frame placed inside another window is a child widget: climb to the one that is a window.
  FrameWidget* top = nullptr;
  for (QWidget* p = w; p != nullptr; p = p->parentWidget()) {
    if (auto* f = dynamic_cast<FrameWidget*>(p)) top = f;
    if (p->isWindow()) break;
  }
  return top != nullptr ? top->handle : Handle::none;
}

int message_box(const MessageBoxOptions& options) {
  if (QApplication::instance() == nullptr) return -1;
  return message_box_over(owner_widget(options.owner), options);
}

}  // namespace platform
