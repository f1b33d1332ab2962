// A second yardstick of the program's start-up: a Qt program whose one window has what a
// desktop program's main window has (a menu bar, a toolbar, a status bar and a text), at the
// program's window size; it is drawn once and the program ends. The empty window
// (one_window.cpp) pays no font or style set-up; this one pays what any window with text pays.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <cstdlib>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  for (const char* title : {"&File", "&Edit", "&View", "&Help"}) {
    QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
    menu->addAction(QStringLiteral("&Open..."));
    menu->addAction(QStringLiteral("&Save"));
  }
  QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
  tools->addAction(window.style()->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("Open"));
  tools->addAction(window.style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Save"));
  window.setCentralWidget(new QLabel(QStringLiteral("A window with text")));
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  window.resize(1366, 768);
  window.show();
  QApplication::processEvents();
  // As the program ends its benchmark run: at once, without tearing the toolkit down.
  std::_Exit(window.isVisible() ? 0 : 1);
}
