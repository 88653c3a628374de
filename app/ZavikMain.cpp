#include "app/ZavikMain.h"

namespace Zavik::App {
int RunZavik(int, char**) {
  return 0;
}
} // namespace Zavik::App
