/*
 * Passes the arguments to RunZavik and exits with its status.
 */
#include "app/ZavikMain.h"

int main(int argc, char** argv) {
  return Zavik::App::RunZavik(argc, argv);
}
