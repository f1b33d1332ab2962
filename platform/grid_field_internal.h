#pragma once
// The grid field's scrolling area (platform/grid_field.h says what it does).

#include <QAbstractScrollArea>
#include <QInputMethodEvent>
#include <QPointer>

#include "platform/grid_field.h"

namespace platform::detail {

class GridArea : public QAbstractScrollArea {
 public:
  explicit GridArea(QWidget* parent);

  Handle handle() const;
  void editor_show(const GridEditorView& view);
  void editor_focus(bool select_all);
  void editor_focus_back();
  void editor_click(int x, int y);
  QWidget* editor() const { return editor_; }
  QWidget* arrows() const { return arrows_; }
  bool input(const GridInput& in) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void scrollContentsBy(int, int) override {}

 private:
  void scrolled(Qt::Orientation o, int action);
  bool key(QKeyEvent* e);
  bool editor_commit(QObject* editor, const QInputMethodEvent& e);

  void arrows_show(const GridEditorView& view);

  QPointer<QWidget> editor_;
  // The spin partner of a number editor, present only with it.
  QPointer<QWidget> arrows_;
  int editor_kind_ = 0;
  bool editor_read_only_ = false;
  // Set while a commit the grid took goes on to the editor as a composition only.
  bool resending_ = false;
  // Set while the area moves the focus between itself and its editor on its own: no focus
  // input is reported then.
  bool quiet_focus_ = false;
  // Whether the focus is in the area or its editor, so that a focus entry can tell whether
  // it came from outside the grid.
  bool focus_inside_ = false;
  bool focus_entered();
  bool focus_left();
};

}  // namespace platform::detail
