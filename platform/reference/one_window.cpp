// The yardstick of the program's start-up: a Qt program that shows one empty window the size of
// the program's main window, lets it be drawn once, and ends. bench_startup starts it and the
// program side by side.
#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(1024, 768);
  window.show();
  QApplication::processEvents();
  // As the program ends its benchmark run: at once, without tearing the toolkit down.
  std::_Exit(window.isVisible() ? 0 : 1);
}
