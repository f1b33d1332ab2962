#include "app_state.h"

#include <memory>

namespace app {
namespace {
// The project model is large; the state lives on the heap for the program's life.
std::unique_ptr<AppState>& instance() {
  static std::unique_ptr<AppState> state = std::make_unique<AppState>();
  return state;
}
}  // namespace

AppState& app_state() { return *instance(); }

void reset_app_state() { instance() = std::make_unique<AppState>(); }

}  // namespace app
